#include "toolkit/background_solve.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QProgressDialog>
#include <QWidget>

namespace board {

// Swallows the user's input to one window while it waits, without an event loop of its own: clicks,
// keys and shortcuts for its board, menus and actions; the waiting dialog's own are let through.
class BackgroundSolve::InputHold : public QObject {
public:
    InputHold(QWidget* window, const QPointer<QProgressDialog>& dialog) : window_(window), dialog_(dialog)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return held(watched);
        default:
            return false;
        }
    }

private:
    // Whether the object is the window's or one of its menus' or actions' (the dialog's are not).
    bool held(const QObject* o) const
    {
        for (; o; o = o->parent()) {
            if (dialog_ && o == dialog_.data())
                return false;
            if (o == window_.data())
                return true;
        }
        return false;
    }

    QPointer<QWidget> window_;
    const QPointer<QProgressDialog>& dialog_;
};

BackgroundSolve::BackgroundSolve(QObject* parent) : QObject(parent)
{
    dialogTimer_.setSingleShot(true);
    dialogTimer_.setInterval(DialogDelayMs);
    connect(&dialogTimer_, &QTimer::timeout, this, &BackgroundSolve::showDialog);
}

BackgroundSolve::~BackgroundSolve()
{
    cancel();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable())
        worker_.join();
}

std::uint64_t BackgroundSolve::start(Work work)
{
    endWait();
    if (running_)
        running_->store(true);
    running_ = std::make_shared<std::atomic<bool>>(false);
    busy_ = true;
    ++started_;
    {
        std::lock_guard lock(mutex_);
        // A job still waiting for the worker is replaced: nobody wants its answer.
        pending_ = Job{++generation_, std::move(work), running_};
    }
    if (!worker_.joinable())
        worker_ = std::thread([this] { run(); });
    wake_.notify_one();
    return generation_;
}

std::uint64_t BackgroundSolve::startWaiting(Work work, QWidget* window, const WaitWords& words)
{
    const std::uint64_t generation = start(std::move(work));
    waitWindow_ = window;
    words_ = words;
    hold_ = std::make_unique<InputHold>(window, dialog_);
    dialogTimer_.start();
    return generation;
}

void BackgroundSolve::cancel()
{
    endWait();
    if (running_)
        running_->store(true);
    running_.reset();
    ++generation_; // whatever still reports belongs to an older request
    busy_ = false;
    std::lock_guard lock(mutex_);
    pending_.reset();
}

void BackgroundSolve::endWait()
{
    dialogTimer_.stop();
    hold_.reset();
    if (dialog_) {
        // Closed by us, not by the user: no cancelledByUser.
        disconnect(dialog_, nullptr, this, nullptr);
        dialog_->hide();
        dialog_->deleteLater();
    }
    dialog_.clear();
    waitWindow_.clear();
}

void BackgroundSolve::showDialog()
{
    if (!hold_ || !waitWindow_ || dialog_)
        return;
    auto* d = new QProgressDialog(words_.label, QStringLiteral("キャンセル"), 0, 0, waitWindow_);
    d->setWindowTitle(words_.title);
    d->setWindowModality(Qt::WindowModal);
    d->setAutoClose(false);
    d->setAutoReset(false);
    d->setMinimumDuration(0);
    dialog_ = d;
    connect(d, &QProgressDialog::canceled, this, [this] {
        cancel();
        emit cancelledByUser();
    });
    d->show();
}

void BackgroundSolve::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || pending_; });
            if (stop_)
                return;
            job = std::move(*pending_);
            pending_.reset();
        }
        if (job.cancel->load())
            continue;
        Done done = job.work(*job.cancel);
        if (job.cancel->load() || !done)
            continue;
        // Handed over under our own lock, then the owner's thread is woken by name: the wake-up's event is
        // made inside Qt, and nothing of ours crosses threads outside the lock.
        {
            std::lock_guard lock(mutex_);
            ready_ = Ready{job.generation, std::move(done)};
        }
        QMetaObject::invokeMethod(this, "takeReady", Qt::QueuedConnection);
    }
}

void BackgroundSolve::takeReady()
{
    std::optional<Ready> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(ready_);
    }
    // Dropped when a newer job started or the job was cancelled meanwhile.
    if (!ready || ready->generation != generation_ || !busy_)
        return;
    busy_ = false;
    running_.reset();
    endWait();
    ready->done();
}

} // namespace board
