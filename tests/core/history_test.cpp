#include "core/history.h"

#include <gtest/gtest.h>

#include <string>

using board::History;

TEST(History, UndoAndRedoWalkTheStepsInOrder)
{
    History<std::string> h;
    h.begin("a");
    EXPECT_TRUE(h.commit("ab"));
    h.begin("ab");
    EXPECT_TRUE(h.commit("abc"));
    EXPECT_EQ(h.undo(), "ab");
    EXPECT_EQ(h.undo(), "a");
    EXPECT_FALSE(h.canUndo());
    EXPECT_EQ(h.redo(), "ab");
    EXPECT_EQ(h.redo(), "abc");
    EXPECT_FALSE(h.canRedo());
}

TEST(History, AStepThatChangesNothingIsNotRecordedAndANewStepDropsRedo)
{
    History<std::string> h;
    h.begin("a");
    EXPECT_FALSE(h.commit("a"));
    EXPECT_FALSE(h.canUndo());
    h.begin("a");
    h.commit("b");
    h.undo();
    ASSERT_TRUE(h.canRedo());
    h.begin("a");
    h.commit("c");
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.undo(), "a");
}

TEST(History, ASecondBeginKeepsTheFirstStateAndDepthDropsTheOldest)
{
    History<int> h(2);
    h.begin(0);
    h.begin(5);
    h.commit(1);
    EXPECT_EQ(h.undo(), 0);
    h.redo();
    h.begin(1);
    h.commit(2);
    h.begin(2);
    h.commit(3);
    EXPECT_EQ(h.undoCount(), 2u);
    EXPECT_EQ(h.undo(), 2);
    EXPECT_EQ(h.undo(), 1);
    EXPECT_FALSE(h.canUndo());
}
