#include "drag_counter.h"

#include "toolkit/surface.h"

#include <QLabel>

namespace teselka {

DragCounter::DragCounter(board::Surface* surface) : surface_(surface) {}

void DragCounter::acted(board::Int16 x, board::Int16 y, board::Int16 n, bool first)
{
    if (first || cells_.empty())
        cells_.start(n);
    cells_.add(x, y);
    if (!label_) {
        label_ = new QLabel(surface_);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setAlignment(Qt::AlignCenter);
        // Logical pixels: the same size on both boards, scaled with the screen like the menus.
        label_->setStyleSheet(QStringLiteral("QLabel { background: #fffbe0; color: #000000; border: 1px solid #505050;"
                                             " font-size: 14px; font-weight: bold; padding: 1px 4px; }"));
    }
    label_->setText(QString::number(cells_.lengthAt(x, y)));
    label_->adjustSize();
    if (first) {
        pointerX_ = float(x) + 0.5f;
        pointerY_ = float(y) + 0.5f;
    }
    place();
    label_->show();
    label_->raise();
}

void DragCounter::pointerAt(float X, float Y)
{
    pointerX_ = X;
    pointerY_ = Y;
    if (label_ && label_->isVisible())
        place();
}

void DragCounter::place()
{
    // Up and to the right of the pointer, clear of the cell under it; kept inside the surface.
    const double dpr = surface_->devicePixelRatioF();
    const QPointF at = surface_->toPixels(pointerX_, pointerY_) / dpr;
    const QRect area = surface_->rect();
    int left = int(at.x()) + 14, top = int(at.y()) - label_->height() - 8;
    if (left + label_->width() > area.right())
        left = int(at.x()) - 14 - label_->width();
    if (top < 0)
        top = int(at.y()) + 14;
    label_->move(left, top);
}

void DragCounter::end()
{
    if (label_)
        label_->hide();
    cells_.start(0);
}

} // namespace teselka
