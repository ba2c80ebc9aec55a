#include "toolkit/dialog_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace board {

namespace {

const QString lastFolderKey = QStringLiteral("FileDialog/lastFolder");

// A folder the dialog can list: one this process may read and search (an unreadable one would show
// an empty list), passed over as a missing one is. Asked of the effective rights, as opening it would.
bool isFolder(const QString& dir)
{
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    return ::faccessat(AT_FDCWD, QFile::encodeName(dir).constData(), R_OK | X_OK, AT_EACCESS) == 0;
}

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
