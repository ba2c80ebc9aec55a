// The live check on a high-density screen: its words whole inside the spare band, its outline on the right cells.
#include "editor_window.h"
#include "scripted_prompter.h"

#include <QFontMetrics>
#include <QImage>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The outline scan below compares for exact equality, so a pixel blended with its neighbour does
// not count as orange.
const QColor Orange(255, 128, 0);

// The parameter is the board's side in cells. Only 25 needs a switch after the window opens; 15 is
// used as the window starts.
class EditorCheckHiDpi : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Stored before the window is built, so that whatever the window reads at its start
        // already finds the check switched on.
        QSettings().setValue(editor::EditorWindow::checkSetting(), true);
        w = std::make_unique<editor::EditorWindow>(&prompter);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR set above 1";
        if (GetParam() == 25) {
            // The reply is queued before the trigger, because the switch asks its question while
            // the action runs.
            prompter.answers.push_back(board::Reply::Yes);
            w->Hirosa2->trigger();
        }
        waitForAnswer();
    }
    // QSettings outlives the window, so without this the switched-on check would leak into later
    // tests.
    void TearDown() override { QSettings().remove(editor::EditorWindow::checkSetting()); }

    void waitForAnswer()
    {
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->checkBusy(); }, 20000));
        QCoreApplication::processEvents();
    }

    void click(int x, int y)
    {
        // toPixels answers in device pixels but mouseClick takes logical ones, hence the division:
        // at a ratio of 2, device (100, 60) is clicked at (50, 30).
        const QPointF device = w->Picture1->toPixels(x + 0.5, y + 0.5);
        QTest::mouseClick(w->Picture1, Qt::LeftButton, Qt::NoModifier, (device / ratio).toPoint());
    }

    // The device pixels of cell (x, y), its grid lines left out.
    QRect cellPixels(int x, int y) const
    {
        const QPoint a = w->Picture1->toPixels(x, y).toPoint(), b = w->Picture1->toPixels(x + 1, y + 1).toPoint();
        // QRect takes both corners as inside, so corners at 100 and 130 give pixels 102 to 128.
        return QRect(a + QPoint(2, 2), b - QPoint(2, 2));
    }

    ScriptedPrompter prompter;
    std::unique_ptr<editor::EditorWindow> w;
    double ratio = 1;
};

TEST_P(EditorCheckHiDpi, WordsFitTheBandAndTheSwapsFourCellsAreOutlinedInDevicePixels)
{
    // Two diagonal cells give rows 2 and 3 and columns 2 and 3 the clue 1 each. Filling (3, 2) and
    // (2, 3) instead meets the same clues, so a second solution exists.
    click(2, 2);
    click(3, 3);
    waitForAnswer();
    EXPECT_EQ(w->checkText().toStdString(), "別解があります");
    const QImage shown = w->Picture1->grab().toImage();
    ASSERT_DOUBLE_EQ(shown.devicePixelRatio(), ratio);

    // The words: ink inside the label, every line narrower than it, the label inside the client area.
    const QRect label = w->CheckLabel->geometry();
    // The label's geometry is logical while the grabbed image is indexed in device pixels, so both
    // corners are scaled before the scan.
    const QRect labelDevice(QPointF(label.topLeft() * ratio).toPoint(), QPointF(label.bottomRight() * ratio).toPoint());
    int ink = 0;
    for (int y = labelDevice.top(); y <= labelDevice.bottom(); ++y)
        for (int x = labelDevice.left(); x <= labelDevice.right(); ++x)
            ink += qGray(shown.pixel(x, y)) < 80;
    EXPECT_GT(ink, 40) << "no words to read";
    const QFontMetrics fm(w->CheckLabel->font());
    for (const QString& line : w->CheckLabel->text().split(QLatin1Char('\n')))
        EXPECT_LE(fm.horizontalAdvance(line), label.width());
    const QRect inClient(w->Picture1->mapTo(w->centralWidget(), label.topLeft()), label.size());
    EXPECT_TRUE(w->centralWidget()->rect().contains(inClient));

    // The outline: orange in exactly the four cells of the swap.
    std::string outlined;
    // The scan stops at a cell's first orange pixel and lists cells column by column, which fixes
    // the order of the expected string. An outline spilling into a neighbour would add that cell.
    const int n = w->state().GridSize;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const QRect r = cellPixels(x, y);
            bool orange = false;
            for (int py = r.top(); py <= r.bottom() && !orange; ++py)
                for (int px = r.left(); px <= r.right() && !orange; ++px)
                    orange = shown.pixelColor(px, py) == Orange;
            if (orange)
                outlined += (outlined.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
        }
    EXPECT_EQ(outlined, "2,2 2,3 3,2 3,3");
}

INSTANTIATE_TEST_SUITE_P(BothSizes, EditorCheckHiDpi, ::testing::Values(15, 25));

} // namespace
