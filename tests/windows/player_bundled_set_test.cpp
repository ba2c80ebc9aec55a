// The bundled puzzles from the player's Open dialog: it starts in their folder, and each one opens and
// is cleared by playing the solution that the solver finds from its clues.
#include "player_fixture.h"

#include "play/grid_picture.h"
#include "solve/solver.h"
#include "toolkit/application.h"

#include <QDir>

using BundledSet = PlayerTest;

TEST_F(BundledSet, OpenStartsInTheBundledFolderAndEveryPuzzleThereIsPlayedToTheEnd)
{
    const QDir bundled(board::bundledPuzzleDir());
    const QStringList names = bundled.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 20);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        prompter.asked.clear();
        prompter.dialogs.clear();
        open(bundled.filePath(name));
        ASSERT_EQ(prompter.dialogs.size(), 1u);
        if (name == names.first()) // later dialogs start where the last puzzle lay: the same folder
            EXPECT_EQ(QDir(prompter.dialogs[0].settings.InitDir).canonicalPath(), bundled.canonicalPath());
        ASSERT_FALSE(w->Locked);
        EXPECT_TRUE(st().GridSize == 15 || st().GridSize == 25);
        const solve::Result r = solve::solvePuzzle(solve::cluesOf(solve::pictureOf(st().Answer)));
        ASSERT_FALSE(r.solutions.empty());
        const board::Grid solution = solve::gridOf(r.solutions[0]);
        prompter.answers.push_back(board::Reply::Ok);
        for (int x = 0; x < st().GridSize && !w->Locked; ++x)
            for (int y = 0; y < st().GridSize && !w->Locked; ++y)
                if (solution(x, y) == board::Filled)
                    click(Qt::LeftButton, {x, y});
        expectClearedOnce();
    }
}
