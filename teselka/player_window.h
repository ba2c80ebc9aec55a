// The player's Form1: opening a puzzle, marking cells, the solve check.
#pragma once

#include "view/board_window.h"

#include <QAction>

namespace teselka {

using board::Int16;

class PlayerWindow : public board::BoardWindow {
    Q_OBJECT
public:
    explicit PlayerWindow(board::Prompter* prompter = nullptr, QWidget* parent = nullptr);

    QAction* Open = nullptr;

    bool Locked = true;
    // What the current right-button stroke does, a board::CrossMode: 0 undecided, 1 crossing, 2 emptying, 3 uncrossing.
    Int16 CrossMode = 0;

    // Block: the left button's cell action, filling cell (X, Y) unless it is crossed.
    void Block(Int16 X, Int16 Y);
    // Kurosu: the right button's cell action, crossing, emptying or uncrossing by CrossMode.
    void Kurosu(Int16 X, Int16 Y);
    // Press: C fills, X empties and Z crosses the cursor cell, then the solve check.
    void Press(Int16 KeyCode);
    // Owari: the solve check; when solved, the picture revealed, the message, the board locked.
    void Owari();
    // Open_Click: a puzzle file as the new Answer on an empty board, unlocking it.
    void Open_Click();

    // True when the filled cells of Board are exactly those of Answer.
    bool solved() const;

protected:
    bool inputOpen() const override { return !Locked; }
    void leftAction(Int16 x, Int16 y) override { Block(x, y); }
    void rightAction(Int16 x, Int16 y) override { Kurosu(x, y); }
    void afterCell(Int16, Int16) override { Owari(); }
    void keyAction(Int16 KeyCode) override { Press(KeyCode); }
    void onRelease() override { CrossMode = 0; }
};

} // namespace teselka
