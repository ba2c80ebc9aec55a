#include "toolkit/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <fcntl.h>
#include <unistd.h>

namespace board {

void installJapaneseTranslation(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void installProgramIcon(const QString& name)
{
    // Each size is read only when a title bar or task bar asks for it.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(name);
    // Named here, not by the executable: the build tree's `editor` is the installed `teselka-editor`.
    QCoreApplication::setOrganizationName(QStringLiteral("teselka"));
    QCoreApplication::setApplicationName(name);
}

namespace {

// A folder that cannot be read and searched shows no puzzles: it counts as none.
bool isReadableFolder(const QString& dir)
{
    return QFileInfo(dir).isDir() && ::faccessat(AT_FDCWD, QFile::encodeName(dir).constData(), R_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

QString bundledPuzzleDir() { return bundledPuzzleDir(QCoreApplication::applicationDirPath()); }

QString bundledPuzzleDir(const QString& programPath)
{
    const QDir programDir(programPath);
    const QString installed = QDir::cleanPath(programDir.filePath(QStringLiteral(TESELKA_PUZZLES_FROM_PROGRAM)));
    if (isReadableFolder(installed))
        return installed;
    const QString buildTree = QDir(QStringLiteral(TESELKA_BUILD_DIR)).canonicalPath();
    const QString source = QStringLiteral(TESELKA_SOURCE_PUZZLES);
    if (!buildTree.isEmpty() && (programDir.canonicalPath() + QLatin1Char('/')).startsWith(buildTree + QLatin1Char('/')) &&
        isReadableFolder(source))
        return source;
    return {};
}

void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace board
