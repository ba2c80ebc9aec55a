// Work off the event thread: one long-lived worker, the newest job cancels the older ones, and only the
// newest job's result reaches the event thread; where the user waits for it, a dialog offers キャンセル.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QWidget;

namespace board {

// The words of the dialog shown while the user waits for a job.
struct WaitWords {
    QString title;
    QString label;
};

class BackgroundSolve : public QObject {
    Q_OBJECT
public:
    // How long a job runs before the waiting dialog shows; a quicker one shows none.
    static constexpr int DialogDelayMs = 400;

    explicit BackgroundSolve(QObject* parent = nullptr);
    // Cancels the running job and joins the worker: no result arrives after this.
    ~BackgroundSolve() override;

    // A job's work runs on the worker with its own cancel flag, which it polls; it returns what the
    // event thread then does with its result. That runs only while the job is still the newest one.
    using Done = std::function<void()>;
    using Work = std::function<Done(const std::atomic<bool>& cancel)>;

    // Starts `work` in place of whatever ran before (which is cancelled); returns the job's generation.
    std::uint64_t start(Work work);
    // The same, with the user waiting for it in `window`: its input is held (the dialog's aside) until the
    // result comes, and after DialogDelayMs a window-modal dialog with キャンセル shows. キャンセル cancels the
    // job and emits cancelledByUser.
    std::uint64_t startWaiting(Work work, QWidget* window, const WaitWords& words);
    // Drops the running job, if any: nothing started before reports.
    void cancel();

    // A job was started and has neither reported nor been cancelled.
    bool busy() const { return busy_; }
    // The user waits for the running job (startWaiting).
    bool waiting() const { return bool(hold_); }
    // The waiting dialog, once it shows.
    QProgressDialog* dialog() const { return dialog_; }
    std::uint64_t generation() const { return generation_; }
    // How many jobs were started so far.
    std::uint64_t jobsStarted() const { return started_; }

signals:
    void cancelledByUser();

private slots:
    void takeReady();

private:
    struct Job {
        std::uint64_t generation = 0;
        Work work;
        std::shared_ptr<std::atomic<bool>> cancel;
    };
    struct Ready {
        std::uint64_t generation = 0;
        Done done;
    };
    class InputHold;

    void run();
    void endWait();
    void showDialog();

    // Touched only on the owner's thread.
    std::uint64_t generation_ = 0;
    std::uint64_t started_ = 0;
    bool busy_ = false;
    std::shared_ptr<std::atomic<bool>> running_; // the cancel flag of the newest job
    std::unique_ptr<InputHold> hold_;
    QPointer<QWidget> waitWindow_;
    WaitWords words_;
    QTimer dialogTimer_;
    QPointer<QProgressDialog> dialog_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> pending_;  // under mutex_
    std::optional<Ready> ready_;  // under mutex_: the newest answer, until the owner takes it
    bool stop_ = false;           // under mutex_
    std::thread worker_;
};

} // namespace board
