// What both programs set up before their first widget, and the event pump.
#pragma once

class QApplication;

namespace board {

// Loads Qt's own Japanese translation so standard buttons read はい / いいえ / キャンセル.
void installJapaneseTranslation(QApplication& app);

// Lets pending paints and other window events run; user input waits for later.
void pumpEvents();

} // namespace board
