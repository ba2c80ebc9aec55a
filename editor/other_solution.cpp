#include "other_solution.h"

#include "view/colours.h"

#include <QPainter>

namespace editor {

OtherSolutionView::OtherSolutionView(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("別解"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, board::colours::Background);
    setPalette(pal);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating); // the keys stay with the board
}

void OtherSolutionView::setPicture(const solve::Picture& picture)
{
    picture_ = picture;
    const int side = Margin * 2 + picture_.width * cellPixels() + 1;
    setFixedSize(side, Margin * 2 + picture_.height * cellPixels() + 1);
    update();
}

QRect OtherSolutionView::cellRect(int x, int y) const
{
    const int c = cellPixels();
    return QRect(Margin + x * c + 1, Margin + y * c + 1, c - 1, c - 1);
}

void OtherSolutionView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int c = cellPixels(), w = picture_.width, h = picture_.height;
    p.fillRect(QRect(Margin, Margin, w * c + 1, h * c + 1), board::colours::GridLine);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.fillRect(cellRect(x, y), picture_.at(x, y) ? board::colours::Ink : board::colours::EmptyCell);
    // Heavier lines every fifth cell, as on the board.
    for (int i = 0; i <= w; i += 5)
        p.fillRect(QRect(Margin + i * c - (i > 0 && i < w ? 1 : 0), Margin, 1 + (i > 0 && i < w ? 1 : 0), h * c + 1),
                   board::colours::GridLine);
    for (int i = 0; i <= h; i += 5)
        p.fillRect(QRect(Margin, Margin + i * c - (i > 0 && i < h ? 1 : 0), w * c + 1, 1 + (i > 0 && i < h ? 1 : 0)),
                   board::colours::GridLine);
}

} // namespace editor
