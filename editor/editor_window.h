// The editor's Form1: drawing with live clues, size change, invert, clear all, open and save.
#pragma once

#include "view/board_window.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace editor {

using board::Int16;

class EditorWindow : public board::BoardWindow {
    Q_OBJECT
public:
    explicit EditorWindow(board::Prompter* prompter = nullptr, QWidget* parent = nullptr);

    QMenu* File = nullptr;
    QAction* Open = nullptr;
    QAction* Save = nullptr;
    QMenu* Hirosa = nullptr;
    QAction* Hirosa1 = nullptr;
    QAction* Hirosa2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    bool SizeRefused = false;

    // Block: the left button's cell action, filling cell (X, Y) and drawing the grid lines again.
    void Block(Int16 X, Int16 Y);
    // Kurosu: the right button's cell action, emptying cell (X, Y) and redrawing its clues.
    void Kurosu(Int16 X, Int16 Y);
    // Press: C fills and X empties the cursor cell.
    void Press(Int16 KeyCode);
    // Sai: copies cell (X, Y) into Answer and redraws the clue bands of its column and row.
    void Sai(Int16 X, Int16 Y);
    // Resize: asks before the picture goes (unless `ask` is false: nothing drawn yet to lose), then
    // rebuilds the board at GridSize; SizeRefused on No.
    void Resize(bool ask = true);

    // Hirosa1_Click / Hirosa2_Click: the 15*15 and 25*25 menu items, a size change.
    void Hirosa1_Click();
    void Hirosa2_Click();
    // Command1_Click: the invert button, after a confirmation.
    void Command1_Click();
    // Command2_Click: the clear-all button, after a confirmation.
    void Command2_Click();
    // Open_Click: a puzzle file into the board, its size taken after the size question.
    void Open_Click();
    // Save_Click: Answer into a puzzle file, with a warning when the save fails.
    void Save_Click();
    // A puzzle file, as Open takes it after its dialog; without `ask`, no size question.
    void openFile(const QString& path, bool ask = true);

protected:
    void leftAction(Int16 x, Int16 y) override { Block(x, y); }
    void rightAction(Int16 x, Int16 y) override { Kurosu(x, y); }
    void afterCell(Int16 x, Int16 y) override { Sai(x, y); }
    void keyAction(Int16 KeyCode) override;

private:
    void buildMenus();
    void chooseSize(Int16 size);
    void showSizeChoice();
    void placeButton(QPushButton* button, double left, double top);
    bool confirm(const QString& text);
};

} // namespace editor
