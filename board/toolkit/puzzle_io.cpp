#include "toolkit/puzzle_io.h"

#include "toolkit/checked_file.h"

#include <QFile>
#include <QFileInfo>

namespace board {

std::optional<QByteArray> readBoundedFile(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Up to one byte past the bound, so the caller tells a file that is too long.
    return file.read(info.size() > maxBytes ? maxBytes + 1 : info.size() + 1);
}

std::optional<PuzzleData> readPuzzleFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > qint64(MaxPuzzleBytes))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the bound tells a file that grew since the check.
    const QByteArray bytes = file.read(qint64(MaxPuzzleBytes) + 1);
    return parsePuzzle(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

bool writePuzzleFile(const QString& path, const Grid& answer, QString* error)
{
    return writeTextFile(path, formatPuzzle(answer), error);
}

bool writeTextFile(const QString& path, std::string_view line, QString* error)
{
    // Both puzzle readers skip line feeds after the content, so a folder that takes no new files
    // still has its puzzle overwritten in place.
    return writeFileChecked(path, line, error, InPlace::TrailingLineFeeds);
}

} // namespace board
