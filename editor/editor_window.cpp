#include <algorithm>
#include "editor_window.h"

#include "editor_help.h"
#include "non_exchange.h"
#include "other_solution.h"
#include "play/grid_picture.h"
#include "core/clues.h"
#include "core/marking.h"
#include "formats/puzzle_file.h"
#include "toolkit/puzzle_io.h"
#include "view/colours.h"

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QtMath>

#include <atomic>
#include <thread>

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

    CheckLabel = new QLabel(Picture1);
    CheckLabel->setAttribute(Qt::WA_TransparentForMouseEvents); // a click there is a click on the board
    CheckLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = CheckLabel->font();
    font.setPointSize(9);
    CheckLabel->setFont(font);
    QPalette pal = CheckLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    CheckLabel->setPalette(pal);
    CheckLabel->hide();

    busyTimer_.setSingleShot(true);
    busyTimer_.setInterval(100);
    connect(&busyTimer_, &QTimer::timeout, this, [this] {
        if (checker_.busy())
            setCheckText(QStringLiteral("検査中…"));
    });
    connect(&checker_, &SolutionCheck::finished, this, &EditorWindow::checkFinished);

    painter().setCrossesShown(false); // the editor writes only 0 and 1; a file's other digits show empty
    SizeRefused = false;
    startBoard();
    showSizeChoice();

    const bool on = QSettings().value(checkSetting(), false).toBool();
    CheckItem->setChecked(on); // before the signal is connected: nothing is written back
    connect(CheckItem, &QAction::toggled, this, &EditorWindow::CheckItem_Toggled);
    if (on) {
        CheckLabel->show();
        startCheck();
    }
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
    connect(ShowOtherItem, &QAction::triggered, this, &EditorWindow::ShowOther_Click);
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
    placeCheckLabel();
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
    const auto data = readPuzzleFile(path);
    if (!data)
        return;
    loadPicture(data->size, [&](Int16 x, Int16 y) { return cellValue(*data, x, y); }, ask);
}

bool EditorWindow::loadPicture(Int16 size, const std::function<Int16(Int16, Int16)>& cell, bool ask)
{
    const Int16 old = state_.GridSize;
    state_.GridSize = size;
    Resize(ask);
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
    importNonFile(*path);
}

void EditorWindow::openStartFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".non"), Qt::CaseInsensitive)) {
        importNonFile(path, false);
        return;
    }
    QString why;
    const auto data = readPuzzleFile(path, &why);
    if (!data) {
        prompter().ask(this, QStringLiteral("ファイルを開けませんでした。\n%1\n\n%2").arg(path, why), QStringLiteral("開く"),
                       Buttons::Ok, Icon::Warning);
        return;
    }
    loadPicture(data->size, [&](Int16 x, Int16 y) { return cellValue(*data, x, y); }, false);
}

void EditorWindow::importNonFile(const QString& path, bool ask)
{
    auto refuse = [&](const QString& why) {
        prompter().ask(this, QStringLiteral(".non ファイルを読み込めませんでした。\n%1\n\n%2").arg(path, why),
                       QStringLiteral("読み込み"), Buttons::Ok, Icon::Warning);
    };
    const auto bytes = readBoundedFile(path, qint64(solve::MaxNonBytes));
    if (!bytes) {
        refuse(QStringLiteral("ファイルを開けません。"));
        return;
    }
    const NonImport got = importOffThread(*bytes);
    if (!got.picture) {
        if (!got.error.isEmpty())
            refuse(got.error);
        return;
    }
    const Grid cells = solve::gridOf(*got.picture);
    if (!loadPicture(cells.size(), [&](Int16 x, Int16 y) { return cells(x, y); }, ask))
        return;
    Info->set(got.title, got.author);
    if (got.several)
        prompter().ask(this, QStringLiteral("別解があります"), QStringLiteral("読み込み"), Buttons::Ok, Icon::Information);
}

// A file without a goal is solved on a worker thread, which touches nothing of Qt but the wake-up; a
// window-modal dialog offers to stop a long solve.
NonImport EditorWindow::importOffThread(const QByteArray& bytes)
{
    return importNon(bytes, [this](const solve::Puzzle& puzzle) {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        solve::Result result;
        QEventLoop loop;
        std::thread worker([&, solver = importSolver_] {
            result = solver(puzzle, solve::Limits{30.0, &cancel});
            done = true;
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
        QProgressDialog wait(QStringLiteral("手がかりから絵を解いています…"), QStringLiteral("キャンセル"), 0, 0, this);
        wait.setWindowTitle(QStringLiteral("読み込み"));
        wait.setWindowModality(Qt::WindowModal);
        connect(&wait, &QProgressDialog::canceled, &loop, [&] { cancel = true; });
        // The board takes no input meanwhile: none at all at first, then none past the modal dialog.
        QTimer::singleShot(400, &loop, [&] {
            if (!done)
                loop.exit(1);
        });
        if (!done && loop.exec(QEventLoop::ExcludeUserInputEvents) == 1 && !done) {
            wait.show();
            loop.exec();
        }
        worker.join();
        return result;
    });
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

// --- the live check -----------------------------------------------------------------------------

void EditorWindow::CheckItem_Toggled(bool on)
{
    QSettings().setValue(checkSetting(), on);
    if (on) {
        CheckLabel->show();
        startCheck();
        return;
    }
    checker_.cancel();
    busyTimer_.stop();
    stale_ = false;
    setCheckText(QString());
    CheckLabel->hide();
    other_.reset();
    clearOutline();
    ShowOtherItem->setEnabled(false);
    showOther();
}

void EditorWindow::pictureChanged()
{
    if (!CheckItem->isChecked() || stale_)
        return;
    stale_ = true;
    checker_.cancel();
    busyTimer_.stop();
    setCheckText(QString());
    if (other_) {
        other_.reset();
        clearOutline();
        ShowOtherItem->setEnabled(false);
        showOther();
    }
}

void EditorWindow::settle()
{
    if (stale_ && CheckItem->isChecked() && !dragging())
        startCheck();
}

void EditorWindow::startCheck()
{
    stale_ = false;
    checker_.start(solve::pictureOf(state_.Answer));
    busyTimer_.start();
}

void EditorWindow::checkFinished(const CheckOutcome& outcome)
{
    busyTimer_.stop();
    if (!CheckItem->isChecked())
        return;
    switch (outcome.verdict) {
    case solve::Verdict::Unique:
        setCheckText(outcome.lineSolved ? QStringLiteral("唯一解（論理で解けます）") : QStringLiteral("唯一解（推測が必要です）"));
        break;
    case solve::Verdict::Multiple:
        setCheckText(QStringLiteral("別解があります"));
        break;
    default:
        setCheckText(QStringLiteral("判定できません"));
        break;
    }
    other_ = outcome.other;
    if (other_) {
        std::vector<std::pair<int, int>> cells;
        const solve::Picture mine = solve::pictureOf(state_.Answer);
        for (int y = 0; y < other_->height; ++y)
            for (int x = 0; x < other_->width; ++x)
                if (other_->at(x, y) != mine.at(x, y))
                    cells.emplace_back(x, y);
        showOutline(cells, outlineColour());
    }
    ShowOtherItem->setEnabled(other_.has_value());
    showOther();
}

// Line breaks where the words part, so that each line fits the spare band of either size.
// The label's words, phrase by phrase: a line breaks only between two phrases.
static const QList<QStringList>& checkWords()
{
    static const QList<QStringList> words = {
        {QStringLiteral("唯一解"), QStringLiteral("（論理で解けます）")},
        {QStringLiteral("唯一解"), QStringLiteral("（推測が必要です）")},
        {QStringLiteral("別解があります")},
        {QStringLiteral("判定できません")},
        {QStringLiteral("検査中…")}};
    return words;
}

QString EditorWindow::checkLines(const QString& text, const QFontMetrics& fm, int width)
{
    QStringList phrases{text};
    for (const QStringList& w : checkWords())
        if (w.join(QString()) == text)
            phrases = w;
    QStringList lines;
    for (const QString& p : phrases) {
        if (!lines.isEmpty() && fm.horizontalAdvance(lines.last() + p) <= width)
            lines.last() += p;
        else
            lines << p;
    }
    return lines.join(QLatin1Char('\n'));
}

void EditorWindow::setCheckText(const QString& text)
{
    CheckLabel->setText(checkLines(text, CheckLabel->fontMetrics(), CheckLabel->width()));
}

QString EditorWindow::checkText() const
{
    return CheckItem->isChecked() ? CheckLabel->text().remove(QLatin1Char('\n')) : QString();
}

// Below the buttons, from their left edge to the client area's right edge; three lines high, the most any
// of the words take.
void EditorWindow::placeCheckLabel()
{
    const Layout l = layoutFor(state_.GridSize);
    const double dpr = Picture1->devicePixelRatioF();
    const QPointF corner = Picture1->toPixels(l.command2Left, 0) / dpr;
    // The client area's far edges, in the surface's own pixels.
    const int right = l.clientSide - Picture1->x() - 3, bottom = l.clientSide - Picture1->y() - 2;
    // Measured as laid out: the Japanese lines come from a fallback face taller than the label's own.
    const QFontMetrics fm = CheckLabel->fontMetrics();
    auto tall = [&](const QString& lines) {
        return fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, lines).height() + 4;
    };
    int height = 0, widestPhrase = 0, widestWords = 0;
    for (const QStringList& w : checkWords()) {
        height = std::max(height, tall(w.join(QLatin1Char('\n'))));
        widestWords = std::max(widestWords, fm.horizontalAdvance(w.join(QString())));
        for (const QString& p : w)
            widestPhrase = std::max(widestPhrase, fm.horizontalAdvance(p));
    }
    QRect place;
    const int below = Command2->geometry().bottom() + 10;
    if (below + height <= bottom) {
        place = QRect(qRound(corner.x()), below, right - qRound(corner.x()), bottom - below);
    } else {
        // A board of a few cells leaves no room below the buttons, but some beside them.
        const int left = Command2->geometry().right() + 8;
        place = QRect(left, Command1->geometry().top(), right - left, std::max(height, bottom - Command1->geometry().top()));
    }
    // Too narrow for a phrase whole: the corner below the grid, as wide as the longest words on one line.
    if (widestPhrase > place.width()) {
        const QPointF gridBottomLeft = Picture1->toPixels(0, state_.GridSize) / dpr;
        const int top = std::max(qCeil(gridBottomLeft.y()) + 4, below);
        const int left = std::max(qRound(gridBottomLeft.x()), right - widestWords - 2);
        if (top + tall(QStringLiteral("唯")) <= bottom)
            place = QRect(left, top, right - left, bottom - top);
    }
    CheckLabel->setGeometry(place);
    setCheckText(CheckLabel->text().remove(QLatin1Char('\n'))); // broken again for the new width
}

void EditorWindow::ShowOther_Click()
{
    if (!other_)
        return;
    otherWanted_ = true;
    showOther();
}

// The other solution's window shows while the user wants it and there is one for the picture on screen.
void EditorWindow::showOther()
{
    if (!otherWanted_ || !other_) {
        if (otherView_)
            otherView_->hide();
        return;
    }
    if (!otherView_) {
        otherView_ = new OtherSolutionView(this);
        // Closing it by its frame is the user saying they are done with it.
        otherView_->installEventFilter(this);
    }
    otherView_->setPicture(*other_);
    if (!otherView_->isVisible()) {
        const QRect frame = frameGeometry();
        QPoint at(frame.right() + 12, frame.top());
        if (const QScreen* s = screen(); s && at.x() + otherView_->width() > s->availableGeometry().right())
            at.setX(frame.left() - otherView_->frameGeometry().width() - 12);
        otherView_->move(at);
        otherView_->show();
        activateWindow(); // the keys stay with the board, whatever the platform made of the new window
    }
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == otherView_ && e->type() == QEvent::Close)
        otherWanted_ = false;
    return BoardWindow::eventFilter(watched, e);
}

} // namespace editor
