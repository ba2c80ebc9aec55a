// The board's colours.
#pragma once

#include <QColor>

namespace board::colours {

inline const QColor Background(175, 175, 255);
inline const QColor EmptyCell(255, 255, 255);
inline const QColor Ink(0, 0, 0); // filled cells, crosses, clue numbers
inline const QColor GridLine(128, 128, 128);
inline const QColor Cursor(0, 255, 255);
// The clues of a finished line, when the player greys them: lighter than the ink, 3.3:1 on the band.
inline const QColor FinishedClue(90, 90, 112);
// The clues of a line whose marks contradict them, when the player shows that.
inline const QColor ContradictedClue(200, 0, 0);
// Under the marks of the highlighted rows and columns: a light tint of the band's blue.
inline const QColor LineShade(222, 230, 255);

} // namespace board::colours
