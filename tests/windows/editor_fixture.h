// A shown editor window with a scripted prompter, and the pointer and key gestures of a user.
#pragma once

#include "editor_window.h"
#include "shown_window.h"
#include "surface_probe.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QMenuBar>
#include <QPainter>
#include <QStaticText>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Reading clue numbers off the surface.
namespace probe {

// Clue numbers print as a blank, where a sign would stand, then the digits.
inline QString printed(int n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n); }

// How `text` in a condensed sans face of `pointSize` points, top-left corner at board point (x, y), inks the pixels of
// `area`: an independent rendering of what a clue should look like, on the background colour.
inline QImage textAlone(const board::BoardWindow& w, const QRect& area, double x, double y, const QString& text,
                        int pointSize)
{
    QImage img(area.size(), QImage::Format_RGB32);
    img.setDotsPerMeterX(w.Picture1->image().dotsPerMeterX());
    img.setDotsPerMeterY(w.Picture1->image().dotsPerMeterY());
    img.fill(w.Picture1->backColor());
    QPainter p(&img);
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(pointSize);
    f.setStretch(QFont::Condensed);
    p.setFont(f);
    p.setPen(Qt::black);
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), f);
    p.drawStaticText(w.Picture1->toPixels(x, y) - QPointF(area.topLeft()), st);
    return img;
}

// How far the surface's ink in `area` is from `expected`'s (an image of the area's size): 0 for the same
// darkness everywhere, 1 for ink in disjoint places. Columns that a grid line crosses are left out (a line
// shows in the area's top row, above any digit): ink blends differently there.
inline double inkDistance(const board::BoardWindow& w, const QRect& area, const QImage& expected)
{
    const QImage& img = w.Picture1->image();
    auto darkness = [](QColor c) { return 255 - std::max({c.red(), c.green(), c.blue()}); };
    double differ = 0, total = 0;
    for (int x = 0; x < area.width(); ++x) {
        if (isGridGrey(img.pixelColor(area.left() + x, area.top())))
            continue;
        for (int y = 0; y < area.height(); ++y) {
            const int a = darkness(img.pixelColor(area.left() + x, area.top() + y));
            const int e = darkness(expected.pixelColor(x, y));
            differ += std::abs(a - e);
            total += a + e;
        }
    }
    return total > 0 ? differ / total : 0;
}

// The part of clue cell (X, Y) that only its own number inks: a neighbour's wide number reaches a quarter cell
// in from the left; the cell's own grid lines are left out.
inline QRect clueZone(const board::BoardWindow& w, int X, int Y)
{
    const QPoint a = pixelAt(w, X + 0.25, Y), b = pixelAt(w, X + 1, Y + 1);
    return QRect(QPoint(a.x(), a.y() + 2), QPoint(b.x() - 2, b.y() - 2));
}

enum : int { NoClue = -1, UnreadableClue = -2 };

// The number shown in clue cell (X, Y) in `pointSize` type, placed where either clue routine puts it; NoClue for
// a cell without ink, UnreadableClue when no number up to `largest` looks like what is there. Qt snaps a text's
// baseline to whole pixels and its start to part pixels, so the likeliest numbers are tried a pixel around.
inline int clueAt(const board::BoardWindow& w, int X, int Y, int pointSize, int largest)
{
    const QRect zone = clueZone(w, X, Y);
    if (!boundsOf(w, zone))
        return NoClue;
    struct Guess {
        double distance;
        int n;
        double left;
    };
    std::vector<Guess> guesses;
    for (int n = 0; n <= largest; ++n) {
        const double lefts[2] = {n <= 9 ? X + 0.1 : X - 0.1, n <= 9 ? X + 0.1 : X - 0.2};
        for (double left : lefts)
            guesses.push_back({inkDistance(w, zone, textAlone(w, zone, left, Y + 0.1, printed(n), pointSize)), n, left});
    }
    std::sort(guesses.begin(), guesses.end(), [](const Guess& a, const Guess& b) { return a.distance < b.distance; });
    const QPointF unit = w.Picture1->toPixels(1, 1) - w.Picture1->toPixels(0, 0); // pixels per cell
    int best = UnreadableClue;
    double nearest = 0.1; // the same number at its snapped place matches all but a few edge pixels
    for (std::size_t i = 0; i < std::min<std::size_t>(4, guesses.size()); ++i)
        for (double dx = -0.5; dx <= 0.5; dx += 0.125)
            for (double dy = -1.0; dy <= 0.5; dy += 0.125) {
                const QImage e = textAlone(w, zone, guesses[i].left + dx / unit.x(), Y + 0.1 + dy / unit.y(),
                                           printed(guesses[i].n), pointSize);
                const double d = inkDistance(w, zone, e);
                if (d < nearest) {
                    nearest = d;
                    best = guesses[i].n;
                }
            }
    return best;
}

// Left edge of the ink inside the box (x1, y1)–(x2, y2), in board units; NaN when there is none.
inline double inkLeft(const board::BoardWindow& w, double x1, double y1, double x2, double y2)
{
    const auto ink = boundsOf(w, innerPixels(w, x1, y1, x2, y2));
    return ink ? boardX(w, ink->left()) : std::nan("");
}

} // namespace probe

class EditorTest : public ShownWindowTest<editor::EditorWindow> {
protected:
    // Picture1's pixel at a point in board coordinates, as a widget position.
    QPoint at(double x, double y) const { return probe::pixelAt(*w, x, y); }
    QPoint centre(Cell c) const { return at(c.x + 0.5, c.y + 0.5); }

    // A press on the first cell, moves through the others with the button held, a release on the last.
    void stroke(Qt::MouseButton button, const std::vector<Cell>& cells)
    {
        ASSERT_FALSE(cells.empty());
        QTest::mousePress(w->Picture1, button, Qt::NoModifier, centre(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i)
            QTest::mouseMove(w->Picture1, centre(cells[i]));
        QTest::mouseRelease(w->Picture1, button, Qt::NoModifier, centre(cells.back()));
    }

    void fill(const std::vector<Cell>& cells)
    {
        for (const Cell& c : cells)
            stroke(Qt::LeftButton, {c});
    }

    // Keys go the real way, through the window to the focus widget.
    void key(Qt::Key k) { QTest::keyClick(w->windowHandle(), k); }

    void answerNext(board::Reply a) { prompter.answers.push_back(a); }

    // Clue type is 10 points on a 15 board and 8 on any other.
    int cluePoints() const { return w->state().GridSize == 15 ? 10 : 8; }
    int clueAt(int X, int Y) const { return probe::clueAt(*w, X, Y, cluePoints(), w->state().GridSize); }

    // The numbers shown in a column's or a row's clue band, from the grid outward; "?" for one unreadable.
    std::string columnShown(int x) const { return bandShown(x, -1, 0, -1); }
    std::string rowShown(int y) const { return bandShown(-1, y, -1, 0); }
    // Every column's (or row's) band, joined by '|'.
    std::string columnsShown() const { return allShown(true); }
    std::string rowsShown() const { return allShown(false); }

    QString tempPath(const QString& name) const { return dir.filePath(name); }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString writeTemp(const QString& name, const QByteArray& bytes) const
    {
        const QString path = tempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }


private:
    std::string bandShown(int x, int y, int dx, int dy) const
    {
        std::string s;
        const int depth = w->state().GridSize == 15 ? 9 : 14;
        for (int k = 0; k < depth; ++k, x += dx, y += dy) {
            const int n = clueAt(x, y);
            if (n == probe::NoClue)
                break;
            if (!s.empty())
                s += ' ';
            s += n == probe::UnreadableClue ? std::string("?") : std::to_string(n);
        }
        return s;
    }
    std::string allShown(bool columns) const
    {
        std::string s;
        for (int i = 0; i < w->state().GridSize; ++i)
            s += (i ? "|" : "") + (columns ? columnShown(i) : rowShown(i));
        return s;
    }
};
