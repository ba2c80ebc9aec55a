// A stroke whose release never came (a message box or the file dialog opened while a button was held)
// ends at the next press made with no other button held, so that press acts as on a fresh board.
#include "editor_fixture.h"
#include "player_fixture.h"

#include <QMouseEvent>

#include <string>
#include <vector>

namespace {

// Sends a press straight to the surface with the given held mask, bypassing QTest's own record
// of the buttons, which would otherwise still count the lost one as held.
void pressWith(board::BoardWindow& w, Cell c, Qt::MouseButton b, Qt::MouseButtons held)
{
    const QPointF at = w.Picture1->toPixels(c.x + 0.5, c.y + 0.5) / w.Picture1->devicePixelRatioF();
    QMouseEvent e(QEvent::MouseButtonPress, at, w.Picture1->mapToGlobal(at), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Picture1, &e);
}
void releaseAt(board::BoardWindow& w, Cell c, Qt::MouseButton b)
{
    const QPointF at = w.Picture1->toPixels(c.x + 0.5, c.y + 0.5) / w.Picture1->devicePixelRatioF();
    QMouseEvent e(QEvent::MouseButtonRelease, at, w.Picture1->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Picture1, &e);
}

struct LostCase {
    const char* name;
    Qt::MouseButton first; // pressed on `at`, its release lost
    Cell at;
    Qt::MouseButton second; // pressed alone, then released
    Cell then;
    char before; // the cell `then` before the second press: '.', '#' or 'x'
    char after;  // and after it
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

char shown(const board::Grid& g, Cell c)
{
    const board::Int16 v = g(c.x, c.y);
    return v == board::Filled ? '#' : v == board::Crossed ? 'x' : '.';
}

const LostCase playerCases[] = {
    // Before the mend the old stroke's Visited kept the cell: the click did nothing.
    {"ARightClickOnTheSameCellUncrossesIt", Qt::RightButton, {3, 3}, Qt::RightButton, {3, 3}, 'x', '.'},
    // Before, the old stroke's mode (crossing) kept a filled cell from being emptied.
    {"ARightClickOnAFilledCellEmptiesIt", Qt::RightButton, {3, 3}, Qt::RightButton, {5, 5}, '#', '.'},
};

class PlayerLostRelease : public PlayerTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(PlayerLostRelease, TheNextLonePressStartsAFreshStroke)
{
    const LostCase& c = GetParam();
    openUnsolvable();
    if (c.before == '#')
        click(Qt::LeftButton, c.then);
    pressWith(*w, c.at, c.first, c.first);
    ASSERT_TRUE(w->dragging());
    if (c.before == 'x')
        ASSERT_EQ(shown(st().Board, c.then), 'x');
    pressWith(*w, c.then, c.second, c.second);
    releaseAt(*w, c.then, c.second);
    EXPECT_EQ(shown(st().Board, c.then), c.after);
    EXPECT_FALSE(w->dragging());
    EXPECT_EQ(w->CrossMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Lost, PlayerLostRelease, ::testing::ValuesIn(playerCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerHeldButtons : public PlayerTest {};

// A second button pressed while the first is still held belongs to the same stroke, as before.
TEST_F(PlayerHeldButtons, APressWithAnotherButtonHeldKeepsTheStroke)
{
    openUnsolvable();
    pressWith(*w, {3, 3}, Qt::RightButton, Qt::RightButton);
    pressWith(*w, {3, 3}, Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_TRUE(w->dragging());
    EXPECT_EQ(st().Board(3, 3), board::Crossed) << "the cell of the running stroke is not acted on again";
    EXPECT_EQ(w->CrossMode, 1);
}

class EditorLostRelease : public EditorTest {};

TEST_F(EditorLostRelease, ARightClickOnTheCellOfTheLostStrokeEmptiesIt)
{
    pressWith(*w, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(w->state().Board(2, 2), board::Filled);
    pressWith(*w, {2, 2}, Qt::RightButton, Qt::RightButton);
    releaseAt(*w, {2, 2}, Qt::RightButton);
    EXPECT_EQ(w->state().Board(2, 2), board::Empty);
    EXPECT_EQ(columnShown(2), "0");
    EXPECT_TRUE(probe::cursorOutlineAt(*w, 0, 0)) << "the lost stroke's release step drew the cursor";
}

} // namespace
