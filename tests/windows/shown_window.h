// One program's real window, shown offscreen and active, with a scripted prompter and a folder for files.
#pragma once

#include "scripted_prompter.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

struct Cell {
    int x;
    int y;
};

template <typename Window>
class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        w = std::make_unique<Window>(&prompter);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    void TearDown() override
    {
        // Every scripted answer must have been asked for.
        EXPECT_TRUE(prompter.answers.empty()) << prompter.answers.size() << " answers were never asked for";
        EXPECT_TRUE(prompter.paths.empty()) << prompter.paths.size() << " paths were never asked for";
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Window> w; // goes first, before the prompter it was given
};
