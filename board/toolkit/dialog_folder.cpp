#include "toolkit/dialog_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace board {

namespace {

const QString lastFolderKey = QStringLiteral("FileDialog/lastFolder");

bool isFolder(const QString& dir) { return !dir.isEmpty() && QFileInfo(dir).isDir(); }

// A process that named no settings store (a benchmark) keeps nothing: Qt would file it under
// "Unknown Organization".
bool haveStore() { return !QCoreApplication::organizationName().isEmpty(); }

} // namespace

QString DialogFolder::startFolder() const
{
    // A folder removed since it was used is passed over.
    const QString last = haveStore() ? QSettings().value(lastFolderKey).toString() : QString();
    if (isFolder(last))
        return last;
    if (isFolder(first_))
        return first_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return isFolder(documents) ? documents : QDir::homePath();
}

FileDialogSettings DialogFolder::startingHere(FileDialogSettings s) const
{
    if (s.InitDir.isEmpty())
        s.InitDir = startFolder();
    return s;
}

std::optional<QString> DialogFolder::remember(std::optional<QString> path)
{
    if (path && !path->isEmpty() && haveStore()) {
        const QString dir = QFileInfo(*path).absolutePath();
        if (isFolder(dir))
            QSettings().setValue(lastFolderKey, dir);
    }
    return path;
}

} // namespace board
