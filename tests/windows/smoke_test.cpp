// The two windows come up with their captions and a 450 × 450 client area.
#include "editor_window.h"
#include "player_window.h"
#include "scripted_prompter.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(Startup, BothWindowsShowTheirCaptionAndA450PixelClientArea)
{
    ScriptedPrompter prompter;
    editor::EditorWindow e(&prompter);
    teselka::PlayerWindow p(&prompter);
    e.show();
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    EXPECT_EQ(e.windowTitle(), QStringLiteral("エディタ"));
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Teselka"));
    EXPECT_EQ(e.centralWidget()->size(), QSize(450, 450));
    EXPECT_EQ(p.centralWidget()->size(), QSize(450, 450));
}
