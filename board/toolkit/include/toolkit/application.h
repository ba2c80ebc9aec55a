// What both programs set up before their first widget, and the event pump.
#pragma once

class QApplication;
class QString;

namespace board {

// Loads Qt's own Japanese translation so standard buttons read はい / いいえ / キャンセル.
void installJapaneseTranslation(QApplication& app);

// The program's window icon, from the PNGs :/icons/<name>-<size>.png compiled into it, the
// name of its menu entry (<name>.desktop), by which a Wayland desktop finds that icon too, and the
// name its settings are kept under (teselka/<name>.conf in the user's configuration folder).
void installProgramIcon(const QString& name);

// The folder of the puzzles that come with the programs: where the package installs them beside the
// program, else the source tree's data/puzzles for a program run from its build tree; empty when
// neither exists or can be read.
QString bundledPuzzleDir();
// The same for a program in `programDir`.
QString bundledPuzzleDir(const QString& programDir);

// Lets pending paints and other window events run; user input waits for later.
void pumpEvents();

} // namespace board
