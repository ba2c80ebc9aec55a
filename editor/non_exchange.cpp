#include "non_exchange.h"

#include "formats/puzzle_file.h"
#include "play/grid_picture.h"

#include <string_view>

namespace editor {

std::string nonTextOf(const board::Grid& answer, const std::string& title, const std::string& author)
{
    solve::NonPuzzle out;
    out.title = title;
    out.author = author;
    const solve::Picture picture = solve::pictureOf(answer);
    out.puzzle = solve::cluesOf(picture);
    out.goal = picture;
    return solve::formatNon(out);
}

QString nonFaultText(const solve::NonError& error)
{
    using solve::NonFault;
    QString what;
    switch (error.fault) {
    case NonFault::TooLarge: what = QStringLiteral("ファイルが大きすぎます。"); break;
    case NonFault::UnexpectedLine: what = QStringLiteral("解釈できない行があります。"); break;
    case NonFault::BadValue: what = QStringLiteral("値が正しくありません。"); break;
    case NonFault::SizeOutOfRange: what = QStringLiteral("幅か高さが範囲の外です。"); break;
    case NonFault::Repeated: what = QStringLiteral("同じ項目が二度書かれています。"); break;
    case NonFault::Missing: what = QStringLiteral("width、height、rows、columns のどれかがありません。"); break;
    case NonFault::ClueCount: what = QStringLiteral("手がかりの数が幅や高さと合いません。"); break;
    case NonFault::BadClue: what = QStringLiteral("手がかりの書き方が正しくありません。"); break;
    case NonFault::BadGoal: what = QStringLiteral("goal の長さか中身が正しくありません。"); break;
    case NonFault::None: what = QStringLiteral("読み込めない内容です。"); break;
    }
    return error.line > 0 ? QStringLiteral("%1 行目: %2").arg(error.line).arg(what) : what;
}

NonImport importNon(const QByteArray& bytes, const SolveClues& solveClues)
{
    NonImport out;
    if (bytes.size() > qsizetype(solve::MaxNonBytes)) {
        out.error = nonFaultText({0, {}, solve::NonFault::TooLarge});
        return out;
    }
    const solve::NonParse parsed = solve::parseNon(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!parsed.puzzle) {
        out.error = nonFaultText(parsed.error);
        return out;
    }
    const solve::Puzzle& puzzle = parsed.puzzle->puzzle;
    out.title = QString::fromStdString(parsed.puzzle->title);
    out.author = QString::fromStdString(parsed.puzzle->author);
    const QString size = QStringLiteral("%1×%2").arg(puzzle.width).arg(puzzle.height);
    if (puzzle.width != puzzle.height) {
        out.error = QStringLiteral("正方形の問題だけを読み込めます。この問題は %1 です。").arg(size);
        return out;
    }
    if (puzzle.width < board::MinPuzzleSize || puzzle.width > board::MaxPuzzleSize) {
        out.error = QStringLiteral("読み込める広さは %1×%1 から %2×%2 までです。この問題は %3 です。")
                        .arg(board::MinPuzzleSize)
                        .arg(board::MaxPuzzleSize)
                        .arg(size);
        return out;
    }
    if (parsed.puzzle->goal) {
        if (!solve::satisfies(puzzle, *parsed.puzzle->goal)) {
            out.error = QStringLiteral("goal の絵が手がかりと合いません。");
            return out;
        }
        out.picture = parsed.puzzle->goal;
        return out;
    }
    const solve::Result result = solveClues(puzzle);
    switch (result.verdict) {
    case solve::Verdict::None:
        out.error = QStringLiteral("解けない問題です");
        return out;
    case solve::Verdict::Undecided:
        out.error = result.cancelled ? QString() : QStringLiteral("時間内に解けませんでした。");
        return out;
    case solve::Verdict::Unique:
    case solve::Verdict::Multiple:
        break;
    }
    if (result.solutions.empty()) {
        out.error = QStringLiteral("解けない問題です");
        return out;
    }
    out.picture = result.solutions.front();
    out.several = result.verdict == solve::Verdict::Multiple;
    return out;
}

} // namespace editor
