// The editor's Form1: drawing with live clues, size change, invert, clear all, open and save.
#pragma once

#include "core/history.h"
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
    // Added after the menus above: undo and redo, and the whole-picture commands by keyboard.
    QMenu* Edit = nullptr;
    QAction* UndoItem = nullptr;
    QAction* RedoItem = nullptr;
    QAction* InvertItem = nullptr;
    QAction* ClearItem = nullptr;

    bool SizeRefused = false;

    void Block(Int16 X, Int16 Y);
    void Kurosu(Int16 X, Int16 Y);
    void Press(Int16 KeyCode);
    void Sai(Int16 X, Int16 Y);
    void Resize();

    void Hirosa1_Click();
    void Hirosa2_Click();
    void Command1_Click();
    void Command2_Click();
    void Open_Click();
    void Save_Click();
    void Undo_Click();
    void Redo_Click();

    // What one undo step brings back: the picture (both grids) and the cursor.
    struct Snapshot {
        board::Grid Board;
        board::Grid Answer;
        Int16 CurX = 0;
        Int16 CurY = 0;
        bool operator==(const Snapshot&) const = default;
    };
    const board::History<Snapshot>& history() const { return history_; }

protected:
    void leftAction(Int16 x, Int16 y) override
    {
        beginStep();
        Block(x, y);
    }
    void rightAction(Int16 x, Int16 y) override
    {
        beginStep();
        Kurosu(x, y);
    }
    void afterCell(Int16 x, Int16 y) override
    {
        beginStep();
        Sai(x, y);
    }
    void keyAction(Int16 KeyCode) override;
    void onRelease() override { endStep(); }

private:
    void buildMenus();
    void chooseSize(Int16 size);
    void showSizeChoice();
    void placeButton(QPushButton* button, double left, double top);
    bool confirm(const QString& text);

    Snapshot snapshot() const;
    // A step runs from its first change (a stroke's press, a key, a command) to its end; only a
    // step that changed the picture is recorded.
    void beginStep();
    void endStep();
    // A fresh history, as after loading a document.
    void freshHistory();
    void restore(const Snapshot& s);
    void showEditChoices();

    board::History<Snapshot> history_;
};

} // namespace editor
