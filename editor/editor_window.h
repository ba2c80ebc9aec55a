// The editor's Form1: drawing with live clues, size change, invert, clear all, open and save.
#pragma once

#include "image_import.h"
#include "drawing_tools.h"
#include "live_check.h"
#include "non_exchange.h"
#include "puzzle_info.h"
#include "sheet_export.h"
#include "solution_check.h"
#include "toolkit/background_solve.h"
#include "toolkit/puzzle_opening.h"
#include "view/board_window.h"
#include "view/help_menu.h"
#include "view/picture_history.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace editor {

using board::Int16;

class OtherSolutionView;

class EditorWindow : public board::BoardWindow {
    Q_OBJECT
public:
    explicit EditorWindow(board::Prompter* prompter = nullptr, QWidget* parent = nullptr);

    QMenu* File = nullptr;
    QAction* Open = nullptr;
    QAction* Save = nullptr;
    QAction* ExportNon = nullptr;
    QAction* ImportNon = nullptr;
    QAction* ImportImage = nullptr; // 画像から作る: a picture from an image file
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
    // The live check of the picture's clues, off until the user turns it on (then remembered).
    QMenu* Check = nullptr;
    QAction* CheckItem = nullptr;
    QAction* ShowOtherItem = nullptr;
    QLabel* CheckLabel = nullptr;
    // 道具: the drawing tools and mirrors; 問題の情報: the title and author of .non files.
    DrawingTools* Tools = nullptr;
    PuzzleInfo* Info = nullptr;
    // The last menu: 使い方 and バージョン情報. Its key is P: H belongs to 広さの設定.
    board::HelpMenu* Help = nullptr;
    // The puzzle as a printed sheet: on paper, or as a PNG, SVG or PDF file.
    QAction* PrintItem = nullptr;
    QAction* ExportImageItem = nullptr;
    SheetExport* sheets() const { return sheets_; }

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
    void ExportNon_Click();
    void ImportNon_Click();
    void ImportImage_Click();
    ImageImport& imageImport() { return imageImport_; }
    void Undo_Click();
    void Redo_Click();

    // The undo steps: the picture (both grids) and the cursor.
    const board::History<board::PictureHistory::Snapshot>& history() const { return history_.steps(); }

    // The check's words as the label shows them in `width` pixels: each phrase whole on its line, a
    // line broken only between phrases.
    static QString checkLines(const QString& text, const QFontMetrics& fm, int width) { return LiveCheck::lines(text, fm, width); }
    // The label's words without its line breaks; empty while it shows nothing.
    QString checkText() const { return check_->text(); }
    // A check was started for the picture on screen and has not answered yet.
    bool checkBusy() const { return check_->busy(); }
    SolutionCheck& solutionCheck() { return check_->solutionCheck(); }
    // The solver a .non file without a goal is solved with: solve::solvePuzzle, unless a test holds it back.
    void setImportSolver(SolutionCheck::Solver solver) { importSolver_ = std::move(solver); }
    // A .non file is being solved before it loads; the board takes no input meanwhile.
    bool importing() const { return import_.busy(); }
    board::BackgroundSolve& importSolve() { return import_; }
    // The window that shows another solution, once it was asked for; nullptr before.
    OtherSolutionView* otherView() const { return check_->otherView(); }
    // The colour of the outline around the cells where another solution differs.
    static QColor outlineColour() { return LiveCheck::outlineColour(); }
    // The settings key of the check's menu item.
    static QString checkSetting() { return LiveCheck::setting(); }
    // A puzzle file, as Open takes it after its dialog; without `ask`, no size question.
    void openFile(const QString& path, bool ask = true);
    // A file named on the command line: a .non file as its import takes it, a .dat file as Open does,
    // both without the size question; a file that cannot be read gets a message saying why.
    void openStartFile(const QString& path);

protected:
    void leftAction(Int16 x, Int16 y) override
    {
        beginStep();
        Tools->cellAction(x, y, board::Filled);
    }
    void rightAction(Int16 x, Int16 y) override
    {
        beginStep();
        Tools->cellAction(x, y, board::Empty);
    }
    void afterCell(Int16 x, Int16 y) override
    {
        beginStep();
        Tools->afterCell(x, y);
    }
    void keyAction(Int16 KeyCode) override;
    void onRelease() override
    {
        Tools->release();
        endStep();
    }

private:
    void buildMenus();
    void chooseSize(Int16 size);
    void showSizeChoice();
    void placeButton(QPushButton* button, double left, double top);
    bool confirm(const QString& text);

    // Open's steps from the size question on, with the cell values of a file; false when the size was refused.
    // The picture of a file, through the size question unless `ask` is false.
    bool loadPicture(Int16 size, const std::function<Int16(Int16, Int16)>& cell, bool ask = true);
    board::FileDialogSettings nonDialogSettings() const;
    // A .non file's puzzle onto the board, or its refusal said; one without a goal is solved first.
    // Without `ask`, no size question.
    void importOpening(const QString& path, const play::Opening& opening, bool ask = true);
    void loadImported(const QString& path, const play::Opening& opening, bool ask);

    // A step runs from its first change (a stroke's press, a key, a command) to its end; only a
    // step that changed the picture is recorded.
    void beginStep() { history_.begin(); }
    void endStep();
    // A fresh history, as after loading a document.
    void freshHistory();

    board::PictureHistory history_{state_, painter(), true};

    // The picture is no longer the one the check's words speak of.
    void pictureChanged() { check_->pictureChanged(); }
    // At the end of a step: a check for the picture on screen, if it changed.
    void settle() { check_->settle(); }

    ImageImport imageImport_;
    std::unique_ptr<LiveCheck> check_;
    SolutionCheck::Solver importSolver_;
    board::BackgroundSolve import_;
    SheetExport* sheets_ = nullptr;
};

} // namespace editor
