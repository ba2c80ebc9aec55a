#include "drawing_tools.h"

#include "editor_window.h"
#include "core/marking.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace editor {

using namespace board;

DrawingTools::DrawingTools(EditorWindow& window) : QObject(&window), window_(window) {}

void DrawingTools::addMenu(QMenuBar* bar)
{
    Menu = bar->addMenu(QStringLiteral("道具(&T)"));
    group_ = new QActionGroup(this);
    group_->setExclusive(true);
    auto item = [&](const QString& text) {
        QAction* a = Menu->addAction(text);
        a->setCheckable(true);
        group_->addAction(a);
        return a;
    };
    PenItem = item(QStringLiteral("ペン(&P)"));
    LineItem = item(QStringLiteral("直線(&L)"));
    RectangleItem = item(QStringLiteral("四角形(&R)"));
    FilledRectangleItem = item(QStringLiteral("塗りつぶし四角形(&B)"));
    FillItem = item(QStringLiteral("塗りつぶし(&F)"));
    PenItem->setChecked(true);
    Menu->addSeparator();
    MirrorHItem = Menu->addAction(QStringLiteral("左右対称(&H)"));
    MirrorVItem = Menu->addAction(QStringLiteral("上下対称(&V)"));
    MirrorHItem->setCheckable(true);
    MirrorVItem->setCheckable(true);
}

Tool DrawingTools::tool() const
{
    const QAction* a = group_ ? group_->checkedAction() : nullptr;
    if (a == LineItem)
        return Tool::Line;
    if (a == RectangleItem)
        return Tool::Rectangle;
    if (a == FilledRectangleItem)
        return Tool::FilledRectangle;
    if (a == FillItem)
        return Tool::Fill;
    return Tool::Pen;
}

Symmetry DrawingTools::symmetry() const
{
    return Symmetry{MirrorHItem && MirrorHItem->isChecked(), MirrorVItem && MirrorVItem->isChecked()};
}

void DrawingTools::setCell(Int16 x, Int16 y, Int16 value)
{
    if (value == Filled) {
        window_.Block(x, y);
        window_.Sai(x, y);
        return;
    }
    window_.Kurosu(x, y); // empties and redraws the clues
    if (value != Empty) { // a cell of another digit, put back as it was
        window_.state().Board(x, y) = value;
        window_.Sai(x, y);
    }
}

void DrawingTools::cellAction(Int16 x, Int16 y, Int16 value)
{
    const Tool t = tool();
    const Symmetry s = symmetry();
    const bool pressed = !window_.dragging(); // the stroke counts as dragging from its first cell on
    if (t == Tool::Pen) {
        // The pressed cell first, by itself: with no mirror this is the pen as it always was.
        const CellList cells = mirrored({{x, y}}, window_.state().GridSize, s);
        for (std::size_t k = 0; k < std::max<std::size_t>(1, cells.size()); ++k) {
            const auto [cx, cy] = k == 0 ? std::pair<Int16, Int16>(x, y) : cells[k];
            if (value == Filled)
                window_.Block(cx, cy);
            else
                window_.Kurosu(cx, cy);
        }
        return;
    }
    window_.state().Board.at(x, y); // a cell outside the grid ends the routine, as the pen's does
    if (t == Tool::Fill) {
        // The area of the pressed cell, filled once; the drag after it changes nothing.
        if (!pressed)
            return;
        for (const auto& [cx, cy] : mirrored(floodArea(window_.state().Board, x, y), window_.state().GridSize, s))
            if ((window_.state().Board(cx, cy) == Filled) != (value == Filled))
                setCell(cx, cy, value);
        return;
    }
    if (pressed || !shaping_ || base_.size() != window_.state().GridSize) {
        shaping_ = true;
        anchorX_ = x;
        anchorY_ = y;
        base_ = window_.state().Board;
        shown_.clear();
    }
    endX_ = x;
    endY_ = y;
    value_ = value;
    showShape();
}

void DrawingTools::showShape()
{
    const Int16 n = window_.state().GridSize;
    CellList shape;
    switch (tool()) {
    case Tool::Line: shape = lineCells(anchorX_, anchorY_, endX_, endY_); break;
    case Tool::Rectangle: shape = rectangleOutline(anchorX_, anchorY_, endX_, endY_); break;
    default: shape = rectangleCells(anchorX_, anchorY_, endX_, endY_); break;
    }
    const CellList cells = mirrored(shape, n, symmetry());
    std::vector<bool> inShape(std::size_t(n) * std::size_t(n), false);
    for (const auto& [x, y] : cells)
        inShape[std::size_t(x) * std::size_t(n) + std::size_t(y)] = true;
    // Only the cells that change are painted: the shape moves by a row or a column at a time.
    const Grid& board = window_.state().Board;
    for (const auto& [x, y] : shown_)
        if (!inShape[std::size_t(x) * std::size_t(n) + std::size_t(y)] && board(x, y) != base_(x, y))
            setCell(x, y, base_(x, y));
    for (const auto& [x, y] : cells)
        if (board(x, y) != value_)
            setCell(x, y, value_);
    shown_ = cells;
}

void DrawingTools::afterCell(Int16 x, Int16 y)
{
    if (tool() != Tool::Pen)
        return; // the shapes redraw their own clues
    for (const auto& [cx, cy] : mirrored({{x, y}}, window_.state().GridSize, symmetry()))
        window_.Sai(cx, cy);
}

void DrawingTools::afterKey(Int16 KeyCode)
{
    BoardState& st = window_.state();
    if (shaping_ && base_.contains(st.CurX, st.CurY)) // a shape still held leaves the key's cell as the key set it
        base_(st.CurX, st.CurY) = st.Board(st.CurX, st.CurY);
    const Symmetry s = symmetry();
    if (!s.any())
        return;
    // The key acted on the cursor cell when it would act on the cell as it is now.
    if (!letterKey(Program::Editor, KeyCode, st.Board(st.CurX, st.CurY)).acts)
        return;
    const CellList cells = mirrored({{st.CurX, st.CurY}}, st.GridSize, s);
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const auto [x, y] = cells[k];
        const Mark mark = letterKey(Program::Editor, KeyCode, st.Board(x, y));
        if (!mark.acts)
            continue;
        setCell(x, y, mark.value);
        if (shaping_ && base_.contains(x, y))
            base_(x, y) = mark.value;
    }
}

void DrawingTools::release()
{
    shaping_ = false;
    shown_.clear();
}

} // namespace editor
