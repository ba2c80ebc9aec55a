// The puzzle editor: `teselka-editor [FILE]` opens the puzzle in FILE (.dat or .non) at start, with no size question.
#include "editor_window.h"
#include "toolkit/application.h"
#include "toolkit/command_line.h"

#include <QApplication>
#include <QString>

#include <cstdio>

namespace {

constexpr const char* helpText = R"(使い方: teselka-editor [オプション] [ファイル]

白黒のノノグラム（お絵かきロジック）の問題を描いて作るエディタです。
ファイル（.dat または .non 形式の問題）を指定すると、起動時にそれを開きます。

オプション:
  -h, --help    この説明を表示して終了します
  --version     名前と版を表示して終了します

Qt の標準オプション（-platform、-style など）も使えます。
)";

} // namespace

int main(int argc, char* argv[])
{
    // Read before the toolkit starts, which needs a display: --help and --version work without one.
    const board::CommandLine line = board::readCommandLine(argc, argv, {{"help", false}, {"version", false}}, "teselka-editor");
    if (!line.error.empty())
        return board::refuseCommandLine(line.error);
    if (line.has("help")) {
        std::fputs(helpText, stdout);
        return 0;
    }
    if (line.has("version")) {
        std::printf("teselka-editor %s\n", TESELKA_VERSION);
        return 0;
    }
    if (line.files.size() > 1)
        return board::refuseCommandLine("teselka-editor: 開くファイルは一つだけ指定できます（teselka-editor --help で使い方を表示します）");

    QApplication app(argc, argv);
    board::installJapaneseTranslation(app);
    // The settings store (the live check's switch) is teselka/teselka-editor.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("teselka"));
    QCoreApplication::setApplicationName(QStringLiteral("teselka-editor"));
    board::installProgramIcon(QStringLiteral("teselka-editor"));
    editor::EditorWindow window;
    window.show();
    // Nothing is drawn yet at start-up, so there is nothing the size question would protect.
    if (!line.files.empty())
        window.openStartFile(QString::fromLocal8Bit(line.files.front().c_str()));
    return app.exec();
}
