#include "view/cell_overlay.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

namespace board {

CellOverlay::CellOverlay(Surface* surface) : QWidget(surface), surface_(surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(surface->rect());
    surface->installEventFilter(this);
}

void CellOverlay::setCells(std::vector<std::pair<int, int>> cells, QColor colour)
{
    cells_ = std::move(cells);
    colour_ = colour;
    setVisible(!cells_.empty());
    raise();
    update();
}

bool CellOverlay::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == surface_ && e->type() == QEvent::Resize)
        setGeometry(surface_->rect());
    return QWidget::eventFilter(watched, e);
}

void CellOverlay::paintEvent(QPaintEvent*)
{
    if (cells_.empty())
        return;
    QPainter p(this);
    // The surface maps cells to device pixels; this painter works in logical ones.
    const double dpr = surface_->devicePixelRatioF();
    QPen pen(colour_, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const auto& [x, y] : cells_) {
        const QPointF a = surface_->toPixels(x, y) / dpr;
        const QPointF b = surface_->toPixels(x + 1, y + 1) / dpr;
        // Inside the cell, clear of the grid lines, so the outline reads as the cell's own.
        p.drawRect(QRectF(a, b).normalized().adjusted(2, 2, -2, -2));
    }
}

} // namespace board
