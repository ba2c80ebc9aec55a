// Form1's common part: the board, its surface and layout, drawing, resize and close.
#pragma once

#include "core/board_state.h"
#include "core/stroke.h"
#include "toolkit/dialog_folder.h"
#include "toolkit/prompter.h"
#include "toolkit/surface.h"

#include <QMainWindow>

namespace board {

class BoardWindow : public QMainWindow, protected StrokeHooks {
    Q_OBJECT
public:
    // The prompter answers every message box and file dialog; nullptr means the real ones.
    explicit BoardWindow(Prompter* prompter = nullptr, QWidget* parent = nullptr);

    BoardState& state() { return state_; }
    const BoardState& state() const { return state_; }
    Surface* Picture1 = nullptr;

    // Layout values for the current GridSize, set by Mgamen.
    Int16 ClueMargin = 9;
    Int16 SideMargin = 6;
    Int16 ClientSide = 450;
    int TwipsX = 15;
    int TwipsY = 15;
    int PicWidth = 0;  // twips
    int PicHeight = 0; // twips

    void Mgamen();
    void Syoki1();
    void Syoki2();
    void Syoki3();
    void Sen();
    void Hyouji1(Int16 X, Int16 Y, Int16 Suu);
    void Hyouji2(Int16 X, Int16 Y, Int16 Suu);

    void paintFilled(Int16 x, Int16 y);
    void paintEmpty(Int16 x, Int16 y);
    void paintCrossed(Int16 x, Int16 y);
    // The two black diagonals of a cross, drawn over whatever the cell shows.
    void paintCrossLines(Int16 x, Int16 y);
    void wipeSurface();

    int clueFontSize() const { return state_.GridSize == 15 ? 10 : 8; }
    bool dragging() const { return stroke_.dragging(); }

protected:
    // The start-up both programs share, after each has set its own flags.
    void startBoard();
    void drawGrid() override { Sen(); }
    void drawCursor() override { Syoki3(); }
    // Drops any stroke in progress, as a fresh board has none.
    void resetStroke() { stroke_.reset(); }

    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;

    // The given prompter, its file dialogs starting in the folder last used.
    Prompter& prompter() { return folders_; }
    FileDialogSettings dialogSettings() const;
    // Where the file dialog starts before any folder was used: the documents folder unless set.
    void setFirstDialogFolder(const QString& dir) { folders_.setFirstFolder(dir); }

    BoardState state_;

private:
    void drawClue(Int16 X, Int16 Y, Int16 Suu, double wideShift);

    Prompter* prompter_;
    DialogFolder folders_;
    Stroke stroke_;
};

} // namespace board
