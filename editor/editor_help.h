// The editor's 使い方 page.
#pragma once

#include <QString>

class QWidget;

namespace editor {

// Drawing, the keys, 編集, 検査, the files and every shortcut `window` has, as rich text.
QString editorUsage(const QWidget* window);

} // namespace editor
