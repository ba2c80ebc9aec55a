// Runs a fixed script on both windows and prints a hash of the surface after each step, so a change
// to the drawing code can be checked pixel-exact: run it before and after, then diff the outputs.
//
// Usage: surface_dump [OUTDIR]   (with OUTDIR, each step's image and painted widget are saved as PNG)
// Set QT_SCALE_FACTOR=2 to check the same script at a device pixel ratio of 2.
#include "bench_prompter.h"
#include "editor_window.h"
#include "player_window.h"
#include "toolkit/application.h"
#include "toolkit/puzzle_io.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

QString outDir;

QByteArray hashOf(const QImage& img)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int y = 0; y < img.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char*>(img.constScanLine(y)),
                                 qsizetype(img.width()) * img.depth() / 8));
    return h.result().toHex().left(16);
}

// Both what the surface keeps and what its paint puts on the screen.
void dump(board::BoardWindow& w, const char* step)
{
    const QImage kept = w.Picture1->image();
    const QImage shown = w.Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::printf("%-22s %dx%d@%g kept %s shown %s\n", step, kept.width(), kept.height(),
                w.Picture1->devicePixelRatioF(), hashOf(kept).constData(), hashOf(shown).constData());
    if (!outDir.isEmpty()) {
        kept.save(QDir(outDir).filePath(QStringLiteral("%1-kept.png").arg(QLatin1String(step))));
        shown.save(QDir(outDir).filePath(QStringLiteral("%1-shown.png").arg(QLatin1String(step))));
    }
}

QPointF centre(const board::BoardWindow& w, int x, int y)
{
    return w.Picture1->toPixels(x + 0.5, y + 0.5) / w.Picture1->devicePixelRatioF();
}

void mouse(board::BoardWindow& w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w.Picture1->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Picture1, &e);
}

void stroke(board::BoardWindow& w, Qt::MouseButton b, const std::vector<std::pair<int, int>>& cells)
{
    mouse(w, QEvent::MouseButtonPress, centre(w, cells.front().first, cells.front().second), b, b);
    for (std::size_t i = 1; i < cells.size(); ++i)
        mouse(w, QEvent::MouseMove, centre(w, cells[i].first, cells[i].second), Qt::NoButton, b);
    mouse(w, QEvent::MouseButtonRelease, centre(w, cells.back().first, cells.back().second), b, Qt::NoButton);
}

std::vector<std::pair<int, int>> row(int y, int from, int to)
{
    std::vector<std::pair<int, int>> cells;
    for (int x = from; x <= to; ++x)
        cells.emplace_back(x, y);
    return cells;
}

void keys(board::BoardWindow& w, std::initializer_list<Qt::Key> ks)
{
    for (Qt::Key k : ks) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Picture1, &e);
        QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Picture1, &r);
    }
}

void settle() { QCoreApplication::processEvents(); }

// A picture with runs of every length, some of two digits, so clues of one and two digits show.
QString writePuzzle(const QTemporaryDir& dir, int n, const char* name)
{
    board::Grid g(static_cast<board::Int16>(n));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            g(x, y) = ((x * 7 + y * 3) % 5 < 2 || y == x || (y == 2 && x < 12)) ? 1 : 0;
    const QString path = dir.filePath(QLatin1String(name));
    if (!board::writePuzzleFile(path, g, nullptr))
        std::abort();
    return path;
}

// A fixed pseudo-random run of strokes and keys, so lines, cursor and clues meet in many orders.
struct Lcg {
    unsigned state = 12345;
    int next(int n)
    {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    }
};

void wander(board::BoardWindow& w, Lcg& rng, int steps)
{
    const int n = w.state().GridSize;
    static const Qt::Key moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_C,
                                    Qt::Key_X,    Qt::Key_Z};
    for (int i = 0; i < steps; ++i) {
        const int kind = rng.next(4);
        if (kind == 0) {
            keys(w, {moves[rng.next(7)], moves[rng.next(7)], moves[rng.next(7)]});
            continue;
        }
        std::vector<std::pair<int, int>> cells;
        int x = rng.next(n), y = rng.next(n);
        for (int k = rng.next(6); k >= 0; --k) {
            cells.emplace_back(x, y);
            x = std::clamp(x + rng.next(3) - 1, 0, n - 1);
            y = std::clamp(y + rng.next(3) - 1, 0, n - 1);
        }
        stroke(w, kind == 3 ? Qt::RightButton : Qt::LeftButton, cells);
    }
}

void editorScript(BenchPrompter& prompter)
{
    editor::EditorWindow w(&prompter);
    w.show();
    settle();
    dump(w, "editor15-start");
    stroke(w, Qt::LeftButton, row(3, 0, 11));
    stroke(w, Qt::LeftButton, {{4, 0}, {4, 1}, {4, 2}, {5, 2}, {6, 2}});
    stroke(w, Qt::RightButton, row(3, 2, 5));
    keys(w, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_C, Qt::Key_Down, Qt::Key_C, Qt::Key_X,
             Qt::Key_Left, Qt::Key_Z, Qt::Key_Up});
    settle();
    dump(w, "editor15-drawn");
    w.Command1_Click();
    settle();
    dump(w, "editor15-inverted");
    w.Command2_Click();
    stroke(w, Qt::LeftButton, row(14, 0, 14));
    settle();
    dump(w, "editor15-cleared");
    w.Hirosa2_Click();
    settle();
    dump(w, "editor25-start");
    stroke(w, Qt::LeftButton, row(24, 0, 24));
    stroke(w, Qt::LeftButton, {{20, 10}, {20, 11}, {21, 11}, {22, 11}, {22, 12}});
    stroke(w, Qt::RightButton, row(24, 10, 12));
    keys(w, {Qt::Key_Down, Qt::Key_Down, Qt::Key_C, Qt::Key_Right, Qt::Key_C});
    settle();
    dump(w, "editor25-drawn");
    Lcg rng;
    wander(w, rng, 300);
    settle();
    dump(w, "editor25-wandered");
    w.Command1_Click();
    settle();
    dump(w, "editor25-inverted");
    QTemporaryDir dir;
    prompter.path = writePuzzle(dir, 25, "p25.dat");
    w.Open_Click();
    settle();
    dump(w, "editor25-opened");
    prompter.path = writePuzzle(dir, 15, "p15.dat");
    w.Open_Click();
    settle();
    dump(w, "editor15-opened");
    wander(w, rng, 300);
    settle();
    dump(w, "editor15-wandered");
}

void playerScript(BenchPrompter& prompter)
{
    teselka::PlayerWindow w(&prompter);
    w.show();
    settle();
    dump(w, "player15-start");
    QTemporaryDir dir;
    prompter.path = writePuzzle(dir, 15, "p15.dat");
    w.Open_Click();
    settle();
    dump(w, "player15-opened");
    stroke(w, Qt::LeftButton, row(5, 0, 9));
    stroke(w, Qt::RightButton, row(6, 0, 9));       // crosses
    stroke(w, Qt::RightButton, row(5, 3, 5));       // filled back to empty
    stroke(w, Qt::LeftButton, {{0, 6}, {1, 6}});    // a cross is safe from the left button
    keys(w, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Z, Qt::Key_Right, Qt::Key_C, Qt::Key_Right,
             Qt::Key_Z, Qt::Key_X});
    settle();
    dump(w, "player15-marked");
    // Solve it cell by cell; the last cell runs the reveal and the message.
    for (int x = 0; x < 15 && !w.Locked; ++x)
        for (int y = 0; y < 15 && !w.Locked; ++y) {
            const bool want = w.state().Answer(x, y) == 1;
            const board::Int16 has = w.state().Board(x, y);
            if (has == 2 || (has == 1 && !want))
                stroke(w, Qt::RightButton, {{x, y}});
            if (want && w.state().Board(x, y) != 1)
                stroke(w, Qt::LeftButton, {{x, y}});
        }
    settle();
    dump(w, w.Locked ? "player15-solved" : "player15-unsolved");
    prompter.path = writePuzzle(dir, 25, "p25.dat");
    w.Open_Click();
    settle();
    dump(w, "player25-opened");
    stroke(w, Qt::LeftButton, row(20, 0, 24));
    stroke(w, Qt::RightButton, row(21, 0, 24));
    keys(w, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Z, Qt::Key_Down, Qt::Key_C});
    settle();
    dump(w, "player25-marked");
    Lcg rng;
    wander(w, rng, 300);
    settle();
    dump(w, "player25-wandered");
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The player's kept progress starts empty on every run, so every run draws the same.
    QTemporaryDir data;
    if (data.isValid())
        setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    board::installJapaneseTranslation(app);
    if (argc > 1) {
        outDir = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(outDir);
    }
    BenchPrompter prompter;
    editorScript(prompter);
    playerScript(prompter);
    return 0;
}
