// The player's 遊び方 page.
#pragma once

#include <QString>

class QWidget;

namespace teselka {

// The rules, the mouse, the keys and every shortcut `window` has, as rich text.
QString playerUsage(const QWidget* window);

} // namespace teselka
