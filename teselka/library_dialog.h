// 問題集: the library's window, a grid of tiles in groups; Enter or a double click opens a tile.
#pragma once

#include "library_entries.h"

#include <QDialog>
#include <QListView>

#include <functional>
#include <vector>

namespace teselka {

class LibraryDialog : public QDialog {
    Q_OBJECT
public:
    using Open = std::function<void(const LibraryTile&)>;
    // `open` is called with the chosen tile after the dialog has closed.
    LibraryDialog(std::vector<LibraryGroup> groups, Open open, QWidget* parent = nullptr);

    QListView* View = nullptr;
    // The tile at a row of the view; nothing for a group's heading.
    const LibraryTile* tileAt(int row) const;
    int rowCount() const;
    // The row of the first tile, where the cursor starts.
    int firstTileRow() const;

private:
    void choose(const QModelIndex& index);
    Open open_;
};

} // namespace teselka
