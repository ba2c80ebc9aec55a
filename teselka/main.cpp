// The puzzle player: `teselka [FILE]` opens the puzzle in FILE at start; `teselka --random SIZE
// [--seed N]` a random puzzle, the same one for the same size and seed.
#include "player_window.h"
#include "toolkit/application.h"

#include "formats/puzzle_file.h"
#include "solve/generator.h"

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>
#include <random>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    board::installJapaneseTranslation(app);
    board::installProgramIcon(QStringLiteral("teselka"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Teselka: the nonogram player"));
    parser.addHelpOption();
    const QCommandLineOption random(QStringLiteral("random"), QStringLiteral("Start with a random puzzle of SIZE x SIZE cells."),
                                    QStringLiteral("SIZE"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("The random puzzle's seed."), QStringLiteral("N"));
    parser.addOption(random);
    parser.addOption(seed);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A puzzle file (.dat or .non) to open at start."));
    parser.process(app);

    int size = 0;
    std::uint64_t seedValue = std::random_device{}();
    if (parser.isSet(random)) {
        bool ok = false;
        size = parser.value(random).toInt(&ok);
        const int smallest = std::max<int>(solve::MinGeneratedSide, board::MinPuzzleSize);
        if (!ok || size < smallest || size > board::MaxPuzzleSize) {
            std::fprintf(stderr, "teselka: --random takes a size from %d to %d\n", smallest, int(board::MaxPuzzleSize));
            return 2;
        }
        if (parser.isSet(seed)) {
            seedValue = parser.value(seed).toULongLong(&ok);
            if (!ok) {
                std::fprintf(stderr, "teselka: --seed takes a whole number from 0 to 18446744073709551615\n");
                return 2;
            }
        }
    }

    teselka::PlayerWindow window;
    window.show();
    if (size > 0)
        window.openRandom(board::Int16(size), seedValue);
    else if (!parser.positionalArguments().isEmpty())
        window.openFile(parser.positionalArguments().constLast());
    return app.exec();
}
