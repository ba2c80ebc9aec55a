#include "toolkit/surface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace board {

namespace {

int px(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

Surface::Surface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void Surface::setScale(double left, double top, double right, double bottom)
{
    scale_ = QRectF(QPointF(left, top), QPointF(right, bottom));
    ensureImage();
    updateTransform();
}

void Surface::updateTransform()
{
    const double dpr = devicePixelRatioF();
    const double sx = width() * dpr / scale_.width();
    const double sy = height() * dpr / scale_.height();
    transform_ = QTransform(sx, 0, 0, sy, -scale_.left() * sx, -scale_.top() * sy);
    // Pointer positions come in logical pixels.
    inverse_ = (transform_ * QTransform::fromScale(1 / dpr, 1 / dpr)).inverted();
}

void Surface::ensureImage()
{
    const double dpr = devicePixelRatioF();
    const QSize want(qMax(1, px(width() * dpr)), qMax(1, px(height() * dpr)));
    if (image_.size() == want)
        return;
    updateTransform();
    // Like a picture box that keeps its drawing: the old picture stays at the top left.
    QImage next(want, QImage::Format_RGB32);
    next.fill(back_);
    const int dpm = px(logicalDpiY() * dpr / 0.0254);
    next.setDotsPerMeterX(dpm);
    next.setDotsPerMeterY(dpm);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = next;
}

void Surface::resizeEvent(QResizeEvent*)
{
    ensureImage();
}

QRect Surface::pixelRect(double x1, double y1, double x2, double y2) const
{
    const QPointF a = transform_.map(QPointF(x1, y1));
    const QPointF b = transform_.map(QPointF(x2, y2));
    const int l = px(std::min(a.x(), b.x())), r = px(std::max(a.x(), b.x()));
    const int t = px(std::min(a.y(), b.y())), bt = px(std::max(a.y(), b.y()));
    return QRect(QPoint(l, t), QPoint(r, bt)); // both corners inclusive
}

void Surface::fillPixels(const QRect& r, QColor c)
{
    ensureImage();
    QPainter p(&image_);
    p.fillRect(r, c);
    update();
}

void Surface::fillBox(double x1, double y1, double x2, double y2, QColor c)
{
    fillPixels(pixelRect(x1, y1, x2, y2), c);
}

void Surface::outlineBox(double x1, double y1, double x2, double y2, QColor c)
{
    line(x1, y1, x2, y1, c);
    line(x2, y1, x2, y2, c);
    line(x2, y2, x1, y2, c);
    line(x1, y2, x1, y1, c);
}

void Surface::line(double x1, double y1, double x2, double y2, QColor c)
{
    const int w = qMax(1, px(lineWidth_ * devicePixelRatioF()));
    const QRect span = pixelRect(x1, y1, x2, y2);
    if (x1 == x2) {
        const int left = span.left() - w / 2;
        fillPixels(QRect(left, span.top(), w, span.height()), c);
    } else if (y1 == y2) {
        const int top = span.top() - w / 2;
        fillPixels(QRect(span.left(), top, span.width(), w), c);
    } else {
        ensureImage();
        QPainter p(&image_);
        QPen pen(c, w);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(transform_.map(QPointF(x1, y1)), transform_.map(QPointF(x2, y2)));
        update();
    }
}

void Surface::text(double x, double y, const QString& s, int pointSize)
{
    ensureImage();
    QPainter p(&image_);
    auto font = fonts_.find(pointSize);
    if (font == fonts_.end()) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSize(pointSize);
        font = fonts_.insert(pointSize, f);
    }
    p.setFont(*font);
    p.setPen(fore_);
    const QPair<int, QString> key(pointSize, s);
    auto st = textCache_.find(key);
    if (st == textCache_.end()) {
        QStaticText prepared(s);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), p.font());
        st = textCache_.insert(key, prepared);
    }
    p.drawStaticText(transform_.map(QPointF(x, y)), *st);
    update();
}

void Surface::clear()
{
    ensureImage();
    image_.fill(back_);
    update();
}

void Surface::paintEvent(QPaintEvent*)
{
    ensureImage();
    QPainter p(this);
    p.drawImage(QRectF(rect()), image_);
}

void Surface::mousePressEvent(QMouseEvent* e)
{
    if (onPointerDown) {
        const QPointF u = toUser(e->position());
        onPointerDown(static_cast<short>(e->button()), float(u.x()), float(u.y()));
    }
}

void Surface::mouseMoveEvent(QMouseEvent* e)
{
    if (onPointerMove) {
        const QPointF u = toUser(e->position());
        onPointerMove(static_cast<short>(e->buttons() & 0x7), float(u.x()), float(u.y()));
    }
}

void Surface::mouseReleaseEvent(QMouseEvent*)
{
    if (onPointerUp)
        onPointerUp();
}

void Surface::keyPressEvent(QKeyEvent* e)
{
    if (onKeyDown)
        onKeyDown(virtualKeyCode(e->key()));
}

short virtualKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<short>(qtKey); // Qt's codes for these are the virtual-key codes
    switch (qtKey) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0; // punctuation must not alias the arrows (Qt's '%' is 37)
    }
}

} // namespace board
