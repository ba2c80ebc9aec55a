// What both programs set up before their first widget, and the event pump.
#pragma once

class QApplication;
class QString;

namespace board {

// Loads Qt's own Japanese translation so standard buttons read はい / いいえ / キャンセル.
void installJapaneseTranslation(QApplication& app);

// The program's window icon, from the PNGs :/icons/<name>-<size>.png compiled into it, and the
// name of its menu entry (<name>.desktop), by which a Wayland desktop finds that icon too.
void installProgramIcon(const QString& name);

// Lets pending paints and other window events run; user input waits for later.
void pumpEvents();

} // namespace board
