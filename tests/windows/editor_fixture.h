// A shown editor window with a scripted prompter, and the pointer and key gestures of a user.
#pragma once

#include "editor_window.h"
#include "scripted_prompter.h"
#include "surface_probe.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

struct Cell {
    int x;
    int y;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<editor::EditorWindow>(&prompter);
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

    // Picture1's pixel at a point in board coordinates, as a widget position.
    QPoint at(double x, double y) const { return probe::pixelAt(*w, x, y); }
    QPoint centre(Cell c) const { return at(c.x + 0.5, c.y + 0.5); }

    // A press on the first cell, moves through the others with the button held, a release on the last.
    void stroke(Qt::MouseButton button, const std::vector<Cell>& cells)
    {
        ASSERT_FALSE(cells.empty());
        QTest::mousePress(w->Picture1, button, Qt::NoModifier, centre(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i)
            QTest::mouseMove(w->Picture1, centre(cells[i]));
        QTest::mouseRelease(w->Picture1, button, Qt::NoModifier, centre(cells.back()));
    }

    void fill(const std::vector<Cell>& cells)
    {
        for (const Cell& c : cells)
            stroke(Qt::LeftButton, {c});
    }

    // Keys go the real way, through the window to the focus widget.
    void key(Qt::Key k) { QTest::keyClick(w->windowHandle(), k); }

    void answerNext(board::Answer a) { prompter.answers.push_back(a); }

    ScriptedPrompter prompter;
    std::unique_ptr<editor::EditorWindow> w;
};
