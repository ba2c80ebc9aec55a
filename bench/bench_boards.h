// Windows with a busy picture, and real pointer events on their surface, for the benchmarks.
#pragma once

#include "bench_prompter.h"
#include "editor_window.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

// A checkerboard: 13 and 12 clues a line on a 25 board, the most text a picture can bring.
inline bool busyCell(int x, int y) { return (x + y) % 2 == 0; }

// An editor of the given size (15 or 25) with the checkerboard drawn on it.
inline std::unique_ptr<editor::EditorWindow> busyEditor(BenchPrompter& prompter, int size)
{
    auto w = std::make_unique<editor::EditorWindow>(&prompter);
    if (size != 15)
        w->Hirosa2_Click();
    auto& s = w->state();
    for (board::Int16 x = 0; x < s.GridSize; ++x)
        for (board::Int16 y = 0; y < s.GridSize; ++y)
            if (busyCell(x, y)) {
                s.Board(x, y) = s.Answer(x, y) = 1;
                w->painter().paintLook(x, y, board::Filled);
            }
    w->Syoki2();
    w->Sen();
    w->Syoki3();
    return w;
}

// The logical-pixel centre of cell (x, y) on the board's surface.
inline QPointF cellCentre(const board::BoardWindow& w, int x, int y)
{
    return w.Picture1->toPixels(x + 0.5, y + 0.5) / w.Picture1->devicePixelRatioF();
}

inline void sendMouse(board::BoardWindow& w, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w.Picture1->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Picture1, &e);
}

inline void press(board::BoardWindow& w, int x, int y)
{
    sendMouse(w, QEvent::MouseButtonPress, cellCentre(w, x, y), Qt::LeftButton, Qt::LeftButton);
}

inline void moveTo(board::BoardWindow& w, int x, int y)
{
    sendMouse(w, QEvent::MouseMove, cellCentre(w, x, y), Qt::NoButton, Qt::LeftButton);
}

inline void release(board::BoardWindow& w, int x, int y)
{
    sendMouse(w, QEvent::MouseButtonRelease, cellCentre(w, x, y), Qt::LeftButton, Qt::NoButton);
}
