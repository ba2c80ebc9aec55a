// Picture1: a drawing surface that keeps its picture, with its own user coordinates.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QRectF>
#include <QStaticText>
#include <QTransform>
#include <QWidget>

#include <functional>

namespace board {

class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent = nullptr);

    // Pointer events carry the button value (press) or held mask (move) and the position
    // in user coordinates; keys carry a virtual-key code.
    std::function<void(short button, float x, float y)> onPointerDown;
    std::function<void(short buttons, float x, float y)> onPointerMove;
    std::function<void()> onPointerUp;
    std::function<void(short keyCode)> onKeyDown;

    void setBackColor(QColor c) { back_ = c; }
    QColor backColor() const { return back_; }

    // The user coordinate system: these corners map onto the full width and height.
    void setScale(double left, double top, double right, double bottom);
    void setLineWidth(int pixels) { lineWidth_ = pixels; }

    void fillBox(double x1, double y1, double x2, double y2, QColor c);
    void outlineBox(double x1, double y1, double x2, double y2, QColor c);
    void line(double x1, double y1, double x2, double y2, QColor c);
    // Text with its top-left corner at (x, y), in points, in the foreground colour.
    void text(double x, double y, const QString& s, int pointSize);
    // The whole surface in the background colour.
    void clear();

    QPointF toPixels(double x, double y) const { return transform_.map(QPointF(x, y)); }
    QPointF toUser(QPointF pixels) const { return inverse_.map(pixels); }
    // The picture the surface keeps, at device resolution.
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key of the board

private:
    void updateTransform();
    void ensureImage();
    QRect pixelRect(double x1, double y1, double x2, double y2) const;
    void fillPixels(const QRect& r, QColor c);

    QImage image_;
    QColor back_ = Qt::white;
    QColor fore_ = Qt::black;
    QRectF scale_{0, 0, 1, 1};
    QTransform transform_;
    QTransform inverse_;
    int lineWidth_ = 1;
    QHash<QPair<int, QString>, QStaticText> textCache_;
    QHash<int, QFont> fonts_;
};

// The virtual-key code of a Qt key, or 0 for a key the board has no code for.
short virtualKeyCode(int qtKey);

} // namespace board
