// The editor's 道具 menu: the pen, lines, rectangles and flood fill, with left–right and top–bottom mirroring.
#pragma once

#include "core/shapes.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace editor {

class EditorWindow;

// What a press and drag of either button draws; the pen is the window's own stroke.
enum class Tool { Pen, Line, Rectangle, FilledRectangle, Fill };

// Takes the window's cell hooks: the pen with no mirror runs them as the window always has; every other
// tool or mirror goes through the window's own cell routines, so the clues, the check and undo follow.
// Neither the tool nor the mirrors are remembered: every start draws with the plain pen.
class DrawingTools : public QObject {
    Q_OBJECT
public:
    explicit DrawingTools(EditorWindow& window);

    // 道具(&T) with its items, at the end of the menu bar.
    void addMenu(QMenuBar* bar);

    QMenu* Menu = nullptr;
    QAction* PenItem = nullptr;
    QAction* LineItem = nullptr;
    QAction* RectangleItem = nullptr;
    QAction* FilledRectangleItem = nullptr;
    QAction* FillItem = nullptr;
    QAction* MirrorHItem = nullptr;
    QAction* MirrorVItem = nullptr;

    Tool tool() const;
    board::Symmetry symmetry() const;

    // A button's action on cell (x, y): `value` Filled for the left button, Empty for the right.
    void cellAction(board::Int16 x, board::Int16 y, board::Int16 value);
    // The stroke's after-cell step.
    void afterCell(board::Int16 x, board::Int16 y);
    // After a key's own action on the cursor cell: the key again on the cursor cell's images.
    void afterKey(board::Int16 KeyCode);
    // The button's release: the shape drawn stays as it is.
    void release();

private:
    // A cell to `value` through the window's routines, its clues redrawn.
    void setCell(board::Int16 x, board::Int16 y, board::Int16 value);
    // The preview of a line or rectangle from the anchor to the end: cells it left back to what they were.
    void showShape();

    EditorWindow& window_;
    QActionGroup* group_ = nullptr;
    // The shape stroke in progress: where it was pressed, the board then, what it shows now.
    bool shaping_ = false;
    board::Int16 anchorX_ = 0, anchorY_ = 0, endX_ = 0, endY_ = 0;
    board::Int16 value_ = 0;
    board::Grid base_;
    board::CellList shown_;
};

} // namespace editor
