#include "toolkit/puzzle_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace board {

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
    const std::string line = formatPuzzle(answer);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo target(path);
    if (target.isDir())
        return fail(QStringLiteral("同じ名前のフォルダーがあります。"));
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return fail(QStringLiteral("保存先のフォルダーがありません。"));
    // The system's own words follow ours, for the details.
    auto failWith = [&](const QString& why, const QFileDevice& f) {
        return fail(why + QStringLiteral("\n(") + f.errorString() + QLatin1Char(')'));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // A folder that takes no new files has no room for the temporary file beside the target; a
        // writable file there is then overwritten in place, as a plain save would. (Qt's own fallback
        // knows only a denied right, not the immutable flag's refusal.)
        if (target.isFile()) {
            QFile direct(path);
            if (direct.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                if (direct.write(line.data(), qint64(line.size())) != qint64(line.size()) || !direct.flush())
                    return failWith(QStringLiteral("ファイルに書き込めません。ディスクがいっぱいかもしれません。"), direct);
                return true;
            }
        }
        return failWith(QStringLiteral("保存先に書き込めません。"), file);
    }
    if (file.write(line.data(), qint64(line.size())) != qint64(line.size()))
        return failWith(QStringLiteral("ファイルに書き込めません。ディスクがいっぱいかもしれません。"), file);
    if (!file.commit())
        return failWith(QStringLiteral("ファイルに書き込めません。ディスクがいっぱいかもしれません。"), file);
    return true;
}

} // namespace board
