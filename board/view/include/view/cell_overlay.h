// A transparent layer over Picture1 that outlines a set of board cells, never touching its picture.
#pragma once

#include "toolkit/surface.h"

#include <QColor>
#include <QWidget>

#include <utility>
#include <vector>

namespace board {

// A child of the surface covering all of it: it follows the surface's size, scale and pixel ratio
// by reading them when it paints, and lets every mouse event through to the surface.
class CellOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CellOverlay(Surface* surface);

    // Cells in grid coordinates (x, y); an empty set shows nothing.
    void setCells(std::vector<std::pair<int, int>> cells, QColor colour);
    void clear() { setCells({}, colour_); }

    const std::vector<std::pair<int, int>>& cells() const { return cells_; }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Surface* surface_;
    std::vector<std::pair<int, int>> cells_;
    QColor colour_ = Qt::red;
};

} // namespace board
