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

std::optional<PuzzleData> readPuzzleFile(const QString& path, QString* why)
{
    auto fail = [&](const QString& reason) -> std::optional<PuzzleData> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("ファイルがありません。"));
    if (info.isDir())
        return fail(QStringLiteral("ファイルではなくフォルダです。"));
    if (!info.isFile())
        return fail(QStringLiteral("普通のファイルではありません。"));
    if (info.size() > qint64(MaxPuzzleBytes))
        return fail(QStringLiteral("問題のファイルにしては大きすぎます（%1 バイト。%2 バイトまで）。")
                        .arg(info.size())
                        .arg(qint64(MaxPuzzleBytes)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("ファイルを読めません（読む権限がありません）。"));
    const QByteArray bytes = file.read(qint64(MaxPuzzleBytes) + 1);
    if (auto data = parsePuzzle(std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return data;
    if (bytes.isEmpty())
        return fail(QStringLiteral("ファイルが空です。"));
    // The size the line begins with, when that is what is wrong.
    const QByteArray head = bytes.trimmed();
    qsizetype digits = 0;
    while (digits < head.size() && digits < 6 && head[digits] >= '0' && head[digits] <= '9')
        ++digits;
    if (digits > 0 && digits < head.size() && (head[digits] == ',' || head[digits] == ' ')) {
        const int size = head.left(digits).toInt();
        if (size < MinPuzzleSize || size > MaxPuzzleSize)
            return fail(QStringLiteral("大きさ %1 は開けません（%2 から %3 まで）。").arg(size).arg(MinPuzzleSize).arg(MaxPuzzleSize));
    }
    if (bytes.contains("width") && bytes.contains("rows"))
        return fail(QStringLiteral(".dat 形式の問題ファイルではありません。.non 形式のファイルなら、名前を .non で終えてください。"));
    return fail(QStringLiteral(".dat 形式の問題ファイルではありません（1 行目が「大きさ,\"マス\"」の形ではありません）。"));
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
