// ファイル → 画像から作る: an image file read at a bounded size, its picture chosen in a dialog.
#pragma once

#include "play/image_cells.h"
#include "toolkit/prompter.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace editor {

class ImageImportDialog;

// Images larger than this on a side are read reduced to it: enough for 25 cells, and memory stays bounded.
inline constexpr int ImageReadSide = 1024;
// What Qt may allocate for one image while reading it, in MiB.
inline constexpr int ImageAllocationMiB = 256;

// The image's grey values (transparent parts white, an animation's first frame), or why it cannot be read.
std::optional<play::GreyImage> readGreyImage(const QString& path, QString* why);

class ImageImport {
public:
    // The file dialog, the reading and the dialog; the chosen picture (side × side), or nothing when the user
    // cancelled or the file could not be read (then after a message saying why).
    std::optional<solve::Picture> run(QWidget* parent, board::Prompter& prompter, board::FileDialogSettings settings,
                                      int side);
    // Tests answer the dialog in place of the user: it is shown, given to `script`, and taken as accepted when
    // `script` returns true.
    std::function<bool(ImageImportDialog&)> script;
};

} // namespace editor
