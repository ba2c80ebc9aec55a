#include "hint_guide.h"

#include "core/layout.h"
#include "play/grid_picture.h"
#include "toolkit/surface.h"
#include "view/colours.h"

namespace teselka {

HintGuide::HintGuide(QObject* parent, board::Surface* surface) : QObject(parent), surface_(surface)
{
    Reason = new QLabel(surface);
    Reason->setAttribute(Qt::WA_TransparentForMouseEvents); // a click there is a click on the board
    Reason->setAutoFillBackground(true);
    QPalette pal = Reason->palette();
    pal.setColor(QPalette::Window, board::colours::Background);
    pal.setColor(QPalette::WindowText, board::colours::Ink);
    Reason->setPalette(pal);
    QFont font = Reason->font();
    font.setPointSize(10);
    Reason->setFont(font);
    Reason->setWordWrap(true);
    Reason->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Reason->hide();
}

HintGuide::~HintGuide() = default;

void HintGuide::cancel() { solve_.cancel(); }

HintGuide::Answer HintGuide::compute(const board::Grid& answer, const board::Grid& board, const std::atomic<bool>* cancel)
{
    const solve::Picture picture = solve::pictureOf(answer);
    const solve::Puzzle puzzle = solve::cluesOf(picture);
    std::vector<solve::Mark> marks(picture.cells.size());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const board::Int16 v = board(x, y);
            marks[std::size_t(y) * picture.width + x] =
                v == board::Filled ? solve::Mark::Filled : v == board::Crossed ? solve::Mark::Crossed : solve::Mark::None;
        }
    solve::Limits limits;
    limits.seconds = 5;
    limits.cancel = cancel;
    Answer a;
    // The conflict's shrinking stops in time for the answer to come within 30 ms of the request.
    a.check = solve::checkMarks(puzzle, picture, marks, limits, 20);
    if (a.check.kind == solve::MarkCheck::Kind::Agree)
        a.step = solve::reasonedStep(puzzle, a.check.solution, marks);
    return a;
}

void HintGuide::request(const board::Grid& answer, const board::Grid& board, std::function<board::Grid()> current,
                        std::function<void(const Answer&)> done)
{
    solve_.start([answer, board, current = std::move(current), done = std::move(done)](const std::atomic<bool>& cancel) {
        auto result = std::make_shared<Answer>(compute(answer, board, &cancel));
        return board::BackgroundSolve::Done([board, result, current, done] {
            if (current() == board && result->check.kind != solve::MarkCheck::Kind::Undecided)
                done(*result);
        });
    });
}

void HintGuide::prepare(const board::Grid& answer)
{
    prepare_.start([answer](const std::atomic<bool>& cancel) {
        solve::Limits limits;
        limits.seconds = 5;
        limits.cancel = &cancel;
        const solve::Picture picture = solve::pictureOf(answer);
        limits.answer = &picture;
        solve::prepareMarkCheck(solve::cluesOf(picture), limits);
        return board::BackgroundSolve::Done();
    });
}

void HintGuide::showReason(const QString& words, int width, int height, int sideMargin)
{
    // Below the grid, across it and the band to its right: the band holds nothing there in the player.
    const double dpr = surface_->devicePixelRatioF();
    const QPointF topLeft = surface_->toPixels(0, height + 0.4) / dpr;
    const QPointF far = surface_->toPixels(width + sideMargin - 0.2, height + 2.8) / dpr;
    Reason->setGeometry(QRectF(topLeft, far).toAlignedRect());
    Reason->setText(words);
    Reason->show();
}

void HintGuide::clearReason()
{
    Reason->hide();
    Reason->clear();
}

} // namespace teselka
