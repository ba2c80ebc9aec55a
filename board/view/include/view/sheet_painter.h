// Paints a printed puzzle sheet on any painter: a printer, a PDF, an image or an SVG.
#pragma once

#include "core/grid.h"
#include "play/sheet_layout.h"

#include <QPainter>
#include <QString>
#include <QStringList>

namespace board {

// What a sheet shows besides its clues: the header's lines (title, author; as many as the layout was
// made for) and, on an answer sheet, the picture's filled cells.
struct SheetContent {
    QStringList header;
    const Grid* solution = nullptr; // nullptr: an empty grid
};

// Paints `layout` in the painter's device units on white: the clue numbers centred in their boxes,
// thin lines between cells and heavy ones every five and at the border.
void paintSheet(QPainter& painter, const play::SheetLayout& layout, const SheetContent& content);

} // namespace board
