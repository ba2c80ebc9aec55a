#include "view/board_painter.h"

#include "core/clues.h"
#include "view/colours.h"

#include <QString>

namespace board {

void BoardPainter::Sen()
{
    const Int16 n = state_.GridSize;
    const Int16 margin = layout_.clueMargin;
    surface_->setLineWidth(2);
    surface_->outlineBox(0, 0, n, n, colours::GridLine);
    for (Int16 i = 0; i <= n; ++i) {
        surface_->setLineWidth(i % 5 == 0 ? 2 : 1);
        surface_->line(-margin, i, n, i, colours::GridLine);
        surface_->line(i, -margin, i, n, colours::GridLine);
    }
    surface_->setLineWidth(1);
}

void BoardPainter::Syoki3()
{
    surface_->setLineWidth(1);
    surface_->outlineBox(state_.CurX, state_.CurY, state_.CurX + 1, state_.CurY + 1, colours::Cursor);
}

void BoardPainter::drawClue(Int16 X, Int16 Y, Int16 Suu, double wideShift)
{
    // A number prints as a blank where its sign would stand, then the digits.
    const QString text = (Suu < 0 ? QString() : QStringLiteral(" ")) + QString::number(Suu);
    const double left = (Suu >= 0 && Suu <= 9) ? X + 0.1 : X - wideShift;
    surface_->text(left, Y + 0.1, text, layout_.clueFontSize);
}

void BoardPainter::Hyouji1(Int16 X, Int16 Y, Int16 Suu) { drawClue(X, Y, Suu, 0.1); }

void BoardPainter::Hyouji2(Int16 X, Int16 Y, Int16 Suu) { drawClue(X, Y, Suu, 0.2); }

void BoardPainter::Syoki2()
{
    const Int16 n = state_.GridSize;
    const Int16 margin = layout_.clueMargin;
    surface_->fillBox(-margin, -margin, n, 0, colours::Background);
    surface_->fillBox(-margin, -margin, 0, n, colours::Background);
    Int16 clues[MaxClueCount];
    for (Int16 x = 0; x < n; ++x) {
        const int count = columnClues(state_.Answer, x, clues);
        for (int k = 0; k < count; ++k)
            Hyouji1(x, static_cast<Int16>(-(k + 1)), clues[k]);
    }
    for (Int16 y = 0; y < n; ++y) {
        const int count = rowClues(state_.Answer, y, clues);
        for (int k = 0; k < count; ++k)
            Hyouji2(static_cast<Int16>(-(k + 1)), y, clues[k]);
    }
}

void BoardPainter::paintFilled(Int16 x, Int16 y) { surface_->fillBox(x, y, x + 1, y + 1, colours::Ink); }

void BoardPainter::paintEmpty(Int16 x, Int16 y) { surface_->fillBox(x, y, x + 1, y + 1, colours::EmptyCell); }

void BoardPainter::paintCrossed(Int16 x, Int16 y)
{
    paintEmpty(x, y);
    paintCrossLines(x, y);
}

void BoardPainter::paintCrossLines(Int16 x, Int16 y)
{
    surface_->setLineWidth(1);
    surface_->line(x, y, x + 1, y + 1, colours::Ink);
    surface_->line(x + 1, y, x, y + 1, colours::Ink);
}

void BoardPainter::paintLook(Int16 x, Int16 y, Int16 value)
{
    if (value == Filled)
        paintFilled(x, y);
    else if (value == Crossed)
        paintCrossed(x, y);
    else
        paintEmpty(x, y);
}

void BoardPainter::paintCell(Int16 x, Int16 y)
{
    paintLook(x, y, state_.Board.at(x, y));
    Sen();
    Syoki3();
}

void BoardPainter::paintBoard()
{
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y)
            paintLook(x, y, state_.Board(x, y));
    Syoki2();
    Sen();
    Syoki3();
}

void BoardPainter::wipe(int widthTwips, int heightTwips)
{
    surface_->setScale(0, 0, widthTwips, heightTwips);
    surface_->clear();
}

} // namespace board
