// The player at start-up: its window, its one menu command, an empty board that ignores input.
#include "player_fixture.h"

#include <QMenuBar>

using StartUp = PlayerTest;

TEST_F(StartUp, WindowHasItsCaptionNoMaximiseButtonAndOneOpenCommand)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Teselka"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QList<QAction*> top = w->menuBar()->actions();
    ASSERT_GE(top.size(), 1); // the menus added to the player come after it
    EXPECT_EQ(top[0]->text(), QStringLiteral("問題を開く(&O)"));
    EXPECT_EQ(top[0]->menu(), nullptr);

    // Triggering it shows the open dialog; a Cancel leaves the board locked.
    prompter.paths.push_back(std::nullopt);
    top[0]->trigger();
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    EXPECT_FALSE(prompter.dialogs[0].save);
    EXPECT_TRUE(w->Locked);
}

TEST_F(StartUp, ShowsAnEmpty15Grid450PixelsWideWithAZeroInEveryClueBand)
{
    EXPECT_EQ(w->centralWidget()->size(), QSize(450, 450));
    EXPECT_EQ(st().GridSize, 15);
    EXPECT_EQ(st().Board, picture(15));
    EXPECT_EQ(st().Answer, picture(15));
    for (int y = 0; y < 15; ++y)
        expectCellsDrawnAs(st().Board, y, 0, 14);

    // Every band holds one number next to the grid, one glyph of the same size everywhere
    // (placed at fractional pixels, so not the very same pixels).
    const auto first = probe::inkIn(*w, 0, -1, 1, 0);
    ASSERT_TRUE(first);
    EXPECT_GT(first->height(), first->width()); // a zero is taller than it is wide
    auto sameGlyph = [&](std::optional<QRect> ink) {
        return ink && std::abs(ink->width() - first->width()) <= 1 && std::abs(ink->height() - first->height()) <= 1;
    };
    for (int i = 0; i < 15; ++i) {
        EXPECT_TRUE(sameGlyph(probe::inkIn(*w, i, -1, i + 1, 0))) << "column " << i;
        EXPECT_FALSE(probe::inkIn(*w, i, -9, i + 1, -1)) << "column " << i;
        EXPECT_TRUE(sameGlyph(probe::inkIn(*w, -1, i, 0, i + 1))) << "row " << i;
        EXPECT_FALSE(probe::inkIn(*w, -9, i, -1, i + 1)) << "row " << i;
    }
}

TEST_F(StartUp, PressesReleasesAndKeysDoNothing)
{
    const QRect grid = probe::innerPixels(*w, -1, -1, 16, 16);
    const QImage before = probe::crop(w->Picture1->image(), grid);

    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
        press(b, {2, 3});
        move({3, 3});
        move({4, 3});
        release(b, {4, 3});
    }
    for (Qt::Key k : {Qt::Key_C, Qt::Key_Z, Qt::Key_X, Qt::Key_Right, Qt::Key_Down})
        key(k);

    EXPECT_EQ(st().Board, picture(15));
    EXPECT_EQ(st().CurX, 0);
    EXPECT_EQ(st().CurY, 0);
    EXPECT_FALSE(w->dragging());
    EXPECT_EQ(probe::crop(w->Picture1->image(), grid), before);
    EXPECT_TRUE(prompter.asked.empty());
}
