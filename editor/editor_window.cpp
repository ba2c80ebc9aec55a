#include "editor_window.h"

#include "core/clues.h"
#include "core/marking.h"
#include "core/puzzle_file.h"
#include "toolkit/puzzle_io.h"
#include "view/colours.h"

#include <QMenuBar>

namespace editor {

using namespace board;

EditorWindow::EditorWindow(Prompter* prompter, QWidget* parent) : BoardWindow(prompter, parent)
{
    setWindowTitle(QStringLiteral("エディタ"));
    buildMenus();

    Command1 = new QPushButton(QStringLiteral("反転"), Picture1);
    Command2 = new QPushButton(QStringLiteral("全消去"), Picture1);
    for (QPushButton* b : {Command1, Command2}) {
        b->setFocusPolicy(Qt::NoFocus); // the arrow keys belong to the board
        b->resize(layout().buttonWidth / TwipsX, layout().buttonHeight / TwipsY);
    }
    connect(Command1, &QPushButton::clicked, this, &EditorWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &EditorWindow::Command2_Click);

    SizeRefused = false;
    startBoard();
    showSizeChoice();
}

void EditorWindow::buildMenus()
{
    File = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    Open = File->addAction(QStringLiteral("開く(&O)"));
    Save = File->addAction(QStringLiteral("保存(&S)"));
    Open->setShortcut(QKeySequence::Open);
    Save->setShortcut(QKeySequence::Save);
    Hirosa = menuBar()->addMenu(QStringLiteral("広さの設定(&H)"));
    Hirosa1 = Hirosa->addAction(QStringLiteral("15*15"));
    Hirosa->addSeparator();
    Hirosa2 = Hirosa->addAction(QStringLiteral("25*25"));
    Hirosa1->setCheckable(true);
    Hirosa2->setCheckable(true);
    connect(Open, &QAction::triggered, this, &EditorWindow::Open_Click);
    connect(Save, &QAction::triggered, this, &EditorWindow::Save_Click);
    connect(Hirosa1, &QAction::triggered, this, &EditorWindow::Hirosa1_Click);
    connect(Hirosa2, &QAction::triggered, this, &EditorWindow::Hirosa2_Click);
}

void EditorWindow::placeButton(QPushButton* button, double left, double top)
{
    const QPointF p = Picture1->toPixels(left, top) / Picture1->devicePixelRatioF();
    button->resize(layout().buttonWidth / TwipsX, layout().buttonHeight / TwipsY);
    button->move(qRound(p.x()), qRound(p.y()));
}

// Menu checks and button places follow the board size; Qt's own toggle of a clicked item is overruled.
void EditorWindow::showSizeChoice()
{
    const bool small = state_.GridSize == 15;
    Hirosa1->setChecked(small);
    Hirosa2->setChecked(!small);
    // The layout of the size shown, which a refused change has left as it was.
    const Layout l = layoutFor(state_.GridSize);
    placeButton(Command1, l.command1Left, l.command1Top);
    placeButton(Command2, l.command2Left, l.command2Top);
}

void EditorWindow::Block(Int16 X, Int16 Y)
{
    state_.Board.at(X, Y); // a cell outside the grid ends the routine
    paintFilled(X, Y);
    state_.Board.set(X, Y, Filled);
    Sen();
}

void EditorWindow::Kurosu(Int16 X, Int16 Y)
{
    state_.Board.at(X, Y);
    paintEmpty(X, Y);
    Sen();
    state_.Board.set(X, Y, Empty);
    Sai(X, Y);
}

void EditorWindow::Press(Int16 KeyCode)
{
    const Int16 x = state_.CurX, y = state_.CurY;
    const Mark mark = letterKey(Program::Editor, KeyCode, state_.Board(x, y));
    if (!mark.acts)
        return;
    if (mark.value == Filled) {
        paintFilled(x, y);
        Sen();
        Syoki3();
    } else {
        paintEmpty(x, y);
    }
    state_.Board(x, y) = mark.value;
}

void EditorWindow::keyAction(Int16 KeyCode)
{
    Press(KeyCode);
    Sai(state_.CurX, state_.CurY);
}

void EditorWindow::Sai(Int16 X, Int16 Y)
{
    Picture1->fillBox(X, -ClueMargin, X + 1, 0, colours::Background);
    Picture1->fillBox(-ClueMargin, Y, 0, Y + 1, colours::Background);
    Sen();
    state_.Answer.set(X, Y, state_.Board.at(X, Y));
    Syoki3();
    Int16 clues[MaxClueCount];
    int count = columnClues(state_.Answer, X, clues);
    for (int k = 0; k < count; ++k)
        Hyouji1(X, static_cast<Int16>(-(k + 1)), clues[k]);
    count = rowClues(state_.Answer, Y, clues);
    for (int k = 0; k < count; ++k)
        Hyouji1(static_cast<Int16>(-(k + 1)), Y, clues[k]);
}

bool EditorWindow::confirm(const QString& text)
{
    return prompter().ask(this, text, QStringLiteral("確認"), Buttons::OkCancel, Icon::Question) == Reply::Ok;
}

void EditorWindow::Resize(bool ask)
{
    if (ask && prompter().ask(this, QStringLiteral("絵のデータが消えますがよろしいですか？"), QStringLiteral("確認"),
                              Buttons::YesNo, Icon::Question) != Reply::Yes) {
        SizeRefused = true;
        return;
    }
    wipeSurface();
    Mgamen();
    Syoki1();
    Syoki2();
    Sen();
    Syoki3();
    SizeRefused = false;
}

void EditorWindow::chooseSize(Int16 size)
{
    const Int16 old = state_.GridSize;
    state_.GridSize = size;
    Resize();
    if (SizeRefused)
        state_.GridSize = old;
    showSizeChoice();
}

void EditorWindow::Hirosa1_Click() { chooseSize(15); }

void EditorWindow::Hirosa2_Click() { chooseSize(25); }

void EditorWindow::Command1_Click()
{
    if (!confirm(QStringLiteral("絵を反転させます。よろしいですか？")))
        return;
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y) {
            const Int16 v = state_.Board(x, y) == Filled ? Empty : Filled;
            painter().paintLook(x, y, v);
            state_.Board(x, y) = v;
            state_.Answer(x, y) = v;
        }
    Syoki2();
    Sen();
}

void EditorWindow::Command2_Click()
{
    if (!confirm(QStringLiteral("絵を消去します。よろしいですか？")))
        return;
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y) {
            state_.Board(x, y) = Empty;
            state_.Answer(x, y) = Empty;
            painter().paintLook(x, y, Empty);
        }
    Syoki2();
    Sen();
}

void EditorWindow::Save_Click()
{
    const auto path = prompter().showSave(this, dialogSettings());
    if (!path)
        return;
    QString why;
    if (!writePuzzleFile(*path, state_.Answer, &why))
        prompter().ask(this, QStringLiteral("ファイルを保存できませんでした。\n%1\n\n%2").arg(*path, why),
                       QStringLiteral("保存"), Buttons::Ok, Icon::Warning);
}

void EditorWindow::Open_Click()
{
    const auto path = prompter().showOpen(this, dialogSettings());
    if (!path)
        return;
    openFile(*path);
}

void EditorWindow::openFile(const QString& path, bool ask)
{
    const auto data = readPuzzleFile(path);
    if (!data)
        return;
    const Int16 old = state_.GridSize;
    state_.GridSize = data->size;
    Resize(ask);
    if (SizeRefused) {
        state_.GridSize = old;
        showSizeChoice();
        return;
    }
    showSizeChoice();
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y) {
            const Int16 v = cellValue(*data, x, y);
            state_.Answer(x, y) = v;
            state_.Board(x, y) = v;
            if (v == Filled) // the grid is white already
                painter().paintLook(x, y, v);
        }
    Picture1->fillBox(0, -ClueMargin, n, 0, colours::Background);
    Picture1->fillBox(-ClueMargin, 0, 0, n, colours::Background);
    Sai(state_.CurX, state_.CurY);
    Syoki2();
    Sen();
}

} // namespace editor
