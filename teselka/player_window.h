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

    void Block(Int16 X, Int16 Y);
    void Kurosu(Int16 X, Int16 Y);
    void Press(Int16 KeyCode);
    void Owari();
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
