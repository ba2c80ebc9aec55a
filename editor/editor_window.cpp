#include "editor_window.h"

#include "editor_help.h"
#include "non_exchange.h"
#include "core/clues.h"
#include "core/marking.h"
#include "formats/puzzle_file.h"
#include "toolkit/puzzle_io.h"
#include "view/colours.h"

#include <QFileInfo>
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

    check_ = std::make_unique<LiveCheck>(*this);

    painter().setCrossesShown(false); // the editor writes only 0 and 1; a file's other digits show empty
    SizeRefused = false;
    startBoard();
    showSizeChoice();
    check_->restore();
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

    Edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    UndoItem = Edit->addAction(QStringLiteral("元に戻す(&U)"));
    UndoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoItem = Edit->addAction(QStringLiteral("やり直し(&R)"));
    RedoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Edit->addSeparator();
    InvertItem = Edit->addAction(QStringLiteral("反転(&I)"));
    ClearItem = Edit->addAction(QStringLiteral("全消去(&L)"));
    connect(UndoItem, &QAction::triggered, this, &EditorWindow::Undo_Click);
    connect(RedoItem, &QAction::triggered, this, &EditorWindow::Redo_Click);
    connect(InvertItem, &QAction::triggered, this, &EditorWindow::Command1_Click);
    connect(ClearItem, &QAction::triggered, this, &EditorWindow::Command2_Click);
    history_.setActions(UndoItem, RedoItem);

    Check = menuBar()->addMenu(QStringLiteral("検査(&K)"));
    CheckItem = Check->addAction(QStringLiteral("解を検査する(&C)"));
    CheckItem->setCheckable(true);
    ShowOtherItem = Check->addAction(QStringLiteral("別解を見る(&A)"));
    ShowOtherItem->setEnabled(false);
    Tools = new DrawingTools(*this);
    Tools->addMenu(menuBar());

    // After the file menu's own two items: the exchange format of other nonogram programs.
    File->addSeparator();
    ExportNon = File->addAction(QStringLiteral(".non 形式で書き出す(&E)..."));
    ImportNon = File->addAction(QStringLiteral(".non 形式を読み込む(&I)..."));
    connect(ExportNon, &QAction::triggered, this, &EditorWindow::ExportNon_Click);
    connect(ImportNon, &QAction::triggered, this, &EditorWindow::ImportNon_Click);
    Info = new PuzzleInfo(this);
    Info->addItem(File);
    ImportImage = File->addAction(QStringLiteral("画像から作る(&M)..."));
    connect(ImportImage, &QAction::triggered, this, &EditorWindow::ImportImage_Click);
    File->addSeparator();
    sheets_ = new SheetExport(this, prompter());
    sheets_->info = [this] { return SheetInfo{Info->title(), Info->author()}; };
    PrintItem = File->addAction(QStringLiteral("印刷(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                                [this] { sheets_->print(state_.Answer); });
    ExportImageItem = File->addAction(QStringLiteral("画像として書き出す(&G)..."), this,
                                      [this] { sheets_->exportImage(state_.Answer); });
    File->addSeparator();
    File->addAction(quitAction());

    Help = new HelpMenu(this, QStringLiteral("ヘルプ(&P)"), QStringLiteral("使い方(&U)"), [this] { return editorUsage(this); }, [this] {
        prompter().ask(this, aboutText(QStringLiteral("Teselka エディタ")), QStringLiteral("バージョン情報"), Buttons::Ok, Icon::Information);
    });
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
    if (check_)
        check_->placeLabel();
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
    beginStep();
    Press(KeyCode);
    Sai(state_.CurX, state_.CurY);
    Tools->afterKey(KeyCode);
    if (!dragging()) // a key during a stroke belongs to the stroke's step, closed by its release
        endStep();
}

void EditorWindow::Sai(Int16 X, Int16 Y)
{
    painter().clearColumnClues(X);
    painter().clearRowClues(Y);
    Sen();
    if (state_.Answer.at(X, Y) != state_.Board.at(X, Y))
        pictureChanged();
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
    freshHistory();
    if (Info)
        Info->clear();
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
    beginStep();
    pictureChanged();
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
    endStep();
}

void EditorWindow::Command2_Click()
{
    if (!confirm(QStringLiteral("絵を消去します。よろしいですか？")))
        return;
    beginStep();
    if (state_.Answer != Grid(state_.GridSize))
        pictureChanged();
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y) {
            state_.Board(x, y) = Empty;
            state_.Answer(x, y) = Empty;
            painter().paintLook(x, y, Empty);
        }
    Syoki2();
    Sen();
    endStep();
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
    import_.cancel(); // a newer file wins over a .non file still being solved
    // A file that is no puzzle ends Open silently.
    const play::Opening opened = openPuzzleFile(path, play::FileType::Dat);
    if (!opened.puzzle)
        return;
    const Grid& cells = opened.puzzle->answer;
    loadPicture(cells.size(), [&](Int16 x, Int16 y) { return cells(x, y); }, ask);
}

bool EditorWindow::loadPicture(Int16 size, const std::function<Int16(Int16, Int16)>& cell, bool ask)
{
    const Int16 old = state_.GridSize;
    state_.GridSize = size;
    {
        // The blank board between Resize and the picture is not checked: the check runs once, on the picture.
        check_->hold(true);
        Resize(ask);
        check_->hold(false);
    }
    if (SizeRefused) {
        state_.GridSize = old;
        showSizeChoice();
        return false;
    }
    showSizeChoice();
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y) {
            const Int16 v = cell(x, y);
            state_.Answer(x, y) = v;
            state_.Board(x, y) = v;
            if (v == Filled) // the grid is white already
                painter().paintLook(x, y, v);
        }
    painter().clearAllClues();
    Sai(state_.CurX, state_.CurY);
    Syoki2();
    Sen();
    freshHistory();
    return true;
}

FileDialogSettings EditorWindow::nonDialogSettings() const
{
    FileDialogSettings s = dialogSettings();
    s.Filter = QStringLiteral(".non 形式(*.non)|*.non");
    return s;
}

void EditorWindow::ExportNon_Click()
{
    auto path = prompter().showSave(this, nonDialogSettings());
    if (!path)
        return;
    // A name typed without an extension gets the type's own, or the *.non filter would hide the file.
    if (QFileInfo(*path).suffix().isEmpty() && !QFileInfo(*path).isDir())
        *path += QStringLiteral(".non");
    QString why;
    if (!writeTextFile(*path, nonTextOf(state_.Answer, Info->title().toStdString(), Info->author().toStdString()), &why))
        prompter().ask(this, QStringLiteral("ファイルを書き出せませんでした。\n%1\n\n%2").arg(*path, why),
                       QStringLiteral("書き出し"), Buttons::Ok, Icon::Warning);
}

void EditorWindow::ImportNon_Click()
{
    const auto path = prompter().showOpen(this, nonDialogSettings());
    if (!path)
        return;
    importOpening(*path, openPuzzleFile(*path, play::FileType::Non));
}

// The chosen picture replaces the drawing as one step, as invert does.
void EditorWindow::ImportImage_Click()
{
    const auto picture = imageImport_.run(this, prompter(), dialogSettings(), state_.GridSize);
    if (!picture)
        return;
    beginStep();
    pictureChanged();
    for (Int16 x = 0; x < state_.GridSize; ++x)
        for (Int16 y = 0; y < state_.GridSize; ++y) {
            const Int16 v = picture->at(x, y) ? Filled : Empty;
            painter().paintLook(x, y, v);
            state_.Board(x, y) = v;
            state_.Answer(x, y) = v;
        }
    Syoki2();
    Sen();
    endStep();
}

void EditorWindow::openStartFile(const QString& path)
{
    if (board::fileTypeOf(path) == play::FileType::Non) {
        importOpening(path, openPuzzleFile(path, play::FileType::Non), false);
        return;
    }
    QString why;
    const auto data = readPuzzleFile(path, &why);
    if (!data) {
        prompter().ask(this, QStringLiteral("ファイルを開けませんでした。\n%1\n\n%2").arg(path, why), QStringLiteral("開く"),
                       Buttons::Ok, Icon::Warning);
        return;
    }
    import_.cancel();
    loadPicture(data->size, [&](Int16 x, Int16 y) { return cellValue(*data, x, y); }, false);
}

// A file without a goal is solved off the event thread while the board takes no input; a window-modal
// dialog offers to stop a long solve.
void EditorWindow::importOpening(const QString& path, const play::Opening& opening, bool ask)
{
    import_.cancel();
    if (!opening.toSolve) {
        loadImported(path, opening, ask);
        return;
    }
    import_.startWaiting(
        [this, path, opening, ask, solver = importSolver_](const std::atomic<bool>& cancel) -> BackgroundSolve::Done {
            play::Opening solved = play::solveOpening(opening, &cancel, solver);
            return [this, path, ask, solved = std::move(solved)] { loadImported(path, solved, ask); };
        },
        this, WaitWords{QStringLiteral("読み込み"), QStringLiteral("手がかりから絵を解いています…")});
}

void EditorWindow::loadImported(const QString& path, const play::Opening& opening, bool ask)
{
    if (!opening.puzzle) {
        if (opening.refusal.fault != play::Fault::Cancelled)
            prompter().ask(this, refusalMessage(path, opening.refusal), QStringLiteral("読み込み"), Buttons::Ok, Icon::Warning);
        return;
    }
    const Grid& cells = opening.puzzle->answer;
    if (!loadPicture(cells.size(), [&](Int16 x, Int16 y) { return cells(x, y); }, ask))
        return;
    Info->set(QString::fromStdString(opening.puzzle->title), QString::fromStdString(opening.puzzle->author));
    if (opening.puzzle->several)
        prompter().ask(this, QStringLiteral("別解があります"), QStringLiteral("読み込み"), Buttons::Ok, Icon::Information);
}

void EditorWindow::endStep()
{
    history_.commit();
    settle();
}

void EditorWindow::freshHistory()
{
    history_.clear();
    pictureChanged();
    settle();
}

void EditorWindow::Undo_Click()
{
    endStep(); // a stroke still held is a step of its own, undone first
    if (!history_.undo())
        return;
    pictureChanged();
    settle();
}

void EditorWindow::Redo_Click()
{
    endStep();
    if (!history_.redo())
        return;
    pictureChanged();
    settle();
}

} // namespace editor
