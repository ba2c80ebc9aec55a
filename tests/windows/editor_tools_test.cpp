// The editor's 道具 menu: each tool's cells and undo step, the preview while the button is held, the mirrors with
// strokes and keys; and 問題の情報, the title and author that .non files carry.
#include "editor_fixture.h"

#include "puzzle_info.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <set>

namespace {

using board::Reply;

const QString SizeQuestion = QStringLiteral("絵のデータが消えますがよろしいですか？");

using Cells = std::set<std::pair<int, int>>;

// Every cell from (x0, y0) to (x1, y1), corners included.
Cells box(int x0, int y0, int x1, int y1)
{
    Cells c;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            c.emplace(x, y);
    return c;
}

class EditorTools : public EditorTest {
protected:
    // The filled cells of the picture; and, checked against it, of the surface.
    Cells filled() const
    {
        Cells c;
        const int n = w->state().GridSize;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                const bool inPicture = w->state().Answer(x, y) == board::Filled;
                EXPECT_EQ(inPicture, w->state().Board(x, y) == board::Filled) << x << "," << y;
                EXPECT_EQ(probe::cellColour(*w, x, y), inPicture ? QColor(0, 0, 0) : QColor(255, 255, 255)) << x << "," << y;
                if (inPicture)
                    c.emplace(x, y);
            }
        return c;
    }
    void undo() { QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier); }
    void press(Qt::MouseButton b, Cell c) { QTest::mousePress(w->Picture1, b, Qt::NoModifier, centre(c)); }
    void moveTo(Cell c) { QTest::mouseMove(w->Picture1, centre(c)); }
    void release(Qt::MouseButton b, Cell c) { QTest::mouseRelease(w->Picture1, b, Qt::NoModifier, centre(c)); }
};

TEST_F(EditorTools, TheToolMenuFollowsTheCheckMenuWithThePenCheckedAndNoMirror)
{
    const QList<QAction*> top = w->menuBar()->actions();
    ASSERT_EQ(top.size(), 6);
    EXPECT_EQ(top[3]->text(), QStringLiteral("検査(&K)"));
    EXPECT_EQ(top[4]->text(), QStringLiteral("道具(&T)"));
    EXPECT_EQ(top[5], w->Help->Menu->menuAction()); // ヘルプ stays the last
    QStringList items;
    for (const QAction* a : top[4]->menu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, QStringList({QStringLiteral("ペン(&P)"), QStringLiteral("直線(&L)"), QStringLiteral("四角形(&R)"),
                                  QStringLiteral("塗りつぶし四角形(&B)"), QStringLiteral("塗りつぶし(&F)"), QStringLiteral("-"),
                                  QStringLiteral("左右対称(&H)"), QStringLiteral("上下対称(&V)")}));
    EXPECT_TRUE(w->Tools->PenItem->isChecked());
    EXPECT_FALSE(w->Tools->MirrorHItem->isChecked());
    EXPECT_FALSE(w->Tools->MirrorVItem->isChecked());
    // One tool at a time; the mirrors go together.
    w->Tools->LineItem->trigger();
    w->Tools->FillItem->trigger();
    EXPECT_FALSE(w->Tools->LineItem->isChecked());
    EXPECT_FALSE(w->Tools->PenItem->isChecked());
    EXPECT_TRUE(w->Tools->FillItem->isChecked());
    w->Tools->MirrorHItem->trigger();
    w->Tools->MirrorVItem->trigger();
    EXPECT_TRUE(w->Tools->MirrorHItem->isChecked());
    EXPECT_TRUE(w->Tools->MirrorVItem->isChecked());

    // The next start draws with the plain pen again.
    editor::EditorWindow second(&prompter);
    EXPECT_TRUE(second.Tools->PenItem->isChecked());
    EXPECT_FALSE(second.Tools->MirrorHItem->isChecked());
    EXPECT_FALSE(second.Tools->MirrorVItem->isChecked());
}

// Each shape from a press through a detour to its release: the release's shape alone stays, one undo step, and
// undo brings back the empty board pixel for pixel.
TEST_F(EditorTools, EachShapeLeavesOnlyItsLastCellsAsOneUndoStep)
{
    struct Case {
        const char* name;
        QAction* editor::DrawingTools::*item;
        Cell from, detour, to;
        Cells expected;
    };
    const std::vector<Case> cases = {
        // From (1, 1) to (8, 3): y = 1 + 2(x − 1)/7 rounded, with no half way.
        {"line", &editor::DrawingTools::LineItem, {1, 1}, {5, 9}, {8, 3},
         {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 3}}},
        {"line back to its start", &editor::DrawingTools::LineItem, {4, 4}, {12, 0}, {4, 4}, {{4, 4}}},
        {"rectangle", &editor::DrawingTools::RectangleItem, {2, 2}, {10, 12}, {6, 5},
         [] {
             Cells c = box(2, 2, 6, 5);
             for (const auto& inner : box(3, 3, 5, 4))
                 c.erase(inner);
             return c;
         }()},
        {"filled rectangle", &editor::DrawingTools::FilledRectangleItem, {3, 4}, {0, 0}, {5, 6}, box(3, 4, 5, 6)},
        {"filled rectangle up and left", &editor::DrawingTools::FilledRectangleItem, {9, 9}, {14, 14}, {7, 8}, box(7, 8, 9, 9)},
    };
    const QImage empty = w->Picture1->image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (w->Tools->*(c.item))->trigger();
        stroke(Qt::LeftButton, {c.from, c.detour, c.to});
        EXPECT_EQ(filled(), c.expected);
        EXPECT_EQ(w->history().undoCount(), 1u);
        undo();
        EXPECT_EQ(filled(), Cells());
        EXPECT_EQ(w->state().Answer, board::Grid(15));
        EXPECT_EQ(w->Picture1->image(), empty);
        EXPECT_EQ(w->history().undoCount(), 0u);
    }
}

TEST_F(EditorTools, TheShapeShowsWhileTheButtonIsHeldAndTheRightButtonEmpties)
{
    w->Tools->FilledRectangleItem->trigger();
    stroke(Qt::LeftButton, {{0, 0}, {6, 6}});
    ASSERT_EQ(filled(), box(0, 0, 6, 6));
    EXPECT_EQ(rowShown(0), "7");

    w->Tools->LineItem->trigger();
    press(Qt::RightButton, {1, 1});
    moveTo({5, 1});
    EXPECT_EQ(filled().size(), 49u - 5u); // the preview, while held
    EXPECT_EQ(rowShown(1), "1 1");
    moveTo({1, 5});
    Cells expected = box(0, 0, 6, 6);
    for (int y = 1; y <= 5; ++y)
        expected.erase({1, y});
    EXPECT_EQ(filled(), expected); // the row is back as it was
    EXPECT_EQ(rowShown(1), "5 1"); // from the grid outward
    release(Qt::RightButton, {1, 5});
    EXPECT_EQ(filled(), expected);
    EXPECT_EQ(columnShown(1), "1 1");
    EXPECT_EQ(w->history().undoCount(), 2u);
    undo();
    EXPECT_EQ(filled(), box(0, 0, 6, 6));
}

TEST_F(EditorTools, FloodFillTakesTheConnectedAreaOfThePressedCellsLook)
{
    stroke(Qt::LeftButton, {{4, 0}, {4, 14}}); // a wall down column 4, with the pen
    const Cells wall = box(4, 0, 4, 14);
    w->Tools->FillItem->trigger();
    stroke(Qt::LeftButton, {{1, 1}, {10, 10}}); // the drag after the press changes nothing
    EXPECT_EQ(filled(), box(0, 0, 4, 14));
    EXPECT_EQ(columnShown(0), "15");
    EXPECT_EQ(rowShown(7), "5");

    // Filled with the right button: the whole filled area goes, the other side stays empty.
    stroke(Qt::RightButton, {{4, 3}});
    EXPECT_EQ(filled(), Cells());
    // Filling the area with what it shows already is no step.
    stroke(Qt::RightButton, {{9, 9}});
    EXPECT_EQ(w->history().undoCount(), 3u);
    undo();
    EXPECT_EQ(filled(), box(0, 0, 4, 14));
    undo();
    EXPECT_EQ(filled(), wall);
}

TEST_F(EditorTools, TheMirrorsRepeatEveryPenCellAndEveryKey)
{
    w->Tools->MirrorHItem->trigger();
    stroke(Qt::LeftButton, {{1, 2}, {3, 2}});
    EXPECT_EQ(filled(), Cells({{1, 2}, {2, 2}, {3, 2}, {11, 2}, {12, 2}, {13, 2}}));
    EXPECT_EQ(rowShown(2), "3 3");
    EXPECT_EQ(columnShown(13), "1");
    stroke(Qt::RightButton, {{12, 2}});
    EXPECT_EQ(filled(), Cells({{1, 2}, {3, 2}, {11, 2}, {13, 2}}));
    EXPECT_EQ(w->history().undoCount(), 2u);
    undo();
    undo();
    EXPECT_EQ(filled(), Cells());

    // Both mirrors, by the keys: the cursor cell and its three images, one step per key.
    w->Tools->MirrorVItem->trigger();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_C);
    EXPECT_EQ(filled(), Cells({{2, 1}, {12, 1}, {2, 13}, {12, 13}}));
    EXPECT_EQ(columnShown(12), "1 1");
    key(Qt::Key_Up);
    key(Qt::Key_C);
    key(Qt::Key_Down);
    key(Qt::Key_X);
    EXPECT_EQ(filled(), Cells({{2, 0}, {12, 0}, {2, 14}, {12, 14}}));
    undo();
    EXPECT_EQ(filled(), Cells({{2, 0}, {12, 0}, {2, 14}, {12, 14}, {2, 1}, {12, 1}, {2, 13}, {12, 13}}));

}

TEST_F(EditorTools, TheMirrorsRepeatEachToolsCells)
{
    // Top and bottom: a line and its image, both undone by one step.
    w->Tools->MirrorVItem->trigger();
    w->Tools->LineItem->trigger();
    stroke(Qt::LeftButton, {{0, 0}, {7, 7}, {3, 0}});
    EXPECT_EQ(filled(), Cells({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 14}, {1, 14}, {2, 14}, {3, 14}}));
    EXPECT_EQ(rowShown(14), "4");
    undo();
    EXPECT_EQ(filled(), Cells());

    // Left and right: a flood fill of a closed corner fills the same corner's image.
    w->Tools->MirrorVItem->trigger();
    w->Tools->MirrorHItem->trigger();
    w->Tools->RectangleItem->trigger();
    stroke(Qt::LeftButton, {{0, 0}, {3, 3}}); // outlines both corners
    Cells outline = box(0, 0, 3, 3);
    for (const auto& inner : box(1, 1, 2, 2))
        outline.erase(inner);
    Cells both = outline;
    for (const auto& [x, y] : outline)
        both.emplace(14 - x, y);
    ASSERT_EQ(filled(), both);
    w->Tools->FillItem->trigger();
    stroke(Qt::LeftButton, {{1, 1}});
    Cells solid = box(0, 0, 3, 3);
    for (const auto& [x, y] : box(0, 0, 3, 3))
        solid.emplace(14 - x, y);
    EXPECT_EQ(filled(), solid);
    EXPECT_EQ(w->history().undoCount(), 2u);
}

class EditorInfo : public EditorTest {
protected:
    // The dialog, answered when it shows: texts typed in, then OK or キャンセル.
    void answerInfo(const QString& title, const QString& author, bool ok)
    {
        QTimer::singleShot(0, w.get(), [=, this] {
            auto* d = qobject_cast<editor::PuzzleInfoDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            shownTitle = d->TitleEdit->text();
            shownAuthor = d->AuthorEdit->text();
            buttons.clear();
            for (const QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons())
                buttons << b->text();
            labels.clear();
            for (const QLabel* l : d->findChildren<QLabel*>())
                labels << l->text();
            caption = d->windowTitle();
            d->TitleEdit->setText(title);
            d->AuthorEdit->setText(author);
            if (ok)
                d->accept();
            else
                d->reject();
        });
        w->Info->Item->trigger();
    }
    QString exportNon(const QString& name)
    {
        const QString path = tempPath(name);
        prompter.paths.push_back(path);
        w->ExportNon->trigger();
        return path;
    }
    QString shownTitle, shownAuthor, caption;
    QStringList buttons, labels;
};

TEST_F(EditorInfo, TheTitleAndAuthorGoIntoTheNonFileAndComeBackFromIt)
{
    EXPECT_EQ(w->Info->Item->text(), QStringLiteral("問題の情報(&N)..."));
    answerInfo(QStringLiteral("春の花"), QStringLiteral("山田 花子"), true);
    EXPECT_EQ(caption, QStringLiteral("問題の情報"));
    EXPECT_EQ(labels, QStringList({QStringLiteral("題名(&T):"), QStringLiteral("作者(&A):")}));
    EXPECT_EQ(buttons, QStringList({QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    EXPECT_EQ(shownTitle, QString());

    fill({{0, 0}, {1, 1}});
    const QByteArray first = bytesOf(exportNon(QStringLiteral("a.non")));
    EXPECT_TRUE(first.contains(QStringLiteral("title \"春の花\"\n").toUtf8())) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("by \"山田 花子\"\n").toUtf8())) << first.toStdString();

    // キャンセル keeps what was there; the dialog shows it.
    answerInfo(QStringLiteral("別の題"), QString(), false);
    EXPECT_EQ(shownTitle, QStringLiteral("春の花"));
    EXPECT_EQ(shownAuthor, QStringLiteral("山田 花子"));
    EXPECT_EQ(w->Info->title(), QStringLiteral("春の花"));

    // A .dat file has neither.
    const QString dat = writeTemp(QStringLiteral("p.dat"), QByteArray("15,\"") + QByteArray(225, '0') + "\"\r\n");
    answerNext(Reply::Yes);
    w->openFile(dat);
    EXPECT_EQ(w->Info->title(), QString());
    EXPECT_EQ(w->Info->author(), QString());
    EXPECT_FALSE(bytesOf(exportNon(QStringLiteral("b.non"))).contains("title"));

    // The .non file brings them back, and exports the same bytes again.
    prompter.paths.push_back(tempPath(QStringLiteral("a.non")));
    answerNext(Reply::Yes);
    w->ImportNon->trigger();
    EXPECT_EQ(w->Info->title(), QStringLiteral("春の花"));
    EXPECT_EQ(w->Info->author(), QStringLiteral("山田 花子"));
    EXPECT_EQ(bytesOf(exportNon(QStringLiteral("c.non"))), first);

    // A new picture of another size has neither.
    answerNext(Reply::Yes);
    w->Hirosa2->trigger();
    EXPECT_EQ(w->Info->title(), QString());
}

} // namespace
