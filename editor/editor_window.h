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

    void Block(Int16 X, Int16 Y);
    void Kurosu(Int16 X, Int16 Y);
    void Press(Int16 KeyCode);
    void Sai(Int16 X, Int16 Y);
    // Asks first unless `ask` is false (nothing drawn yet to lose).
    void Resize(bool ask = true);

    void Hirosa1_Click();
    void Hirosa2_Click();
    void Command1_Click();
    void Command2_Click();
    void Open_Click();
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
