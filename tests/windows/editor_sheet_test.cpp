// The editor's 印刷 and 画像として書き出す: the menu items, what is written for each format, the answer's
// page or file, the remembered options, cancels and a failed write.
#include "editor_fixture.h"

#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

using board::Reply;

// The fixture replaces the options dialog with a queue, so a test scripts the answers up front and
// afterwards reads from offered and formats what the editor proposed each time. The menu items
// drive printing and export, and the results are judged by the files they leave: PDF pages through
// pdfinfo and pdftoppm, images by their share of dark pixels.
class EditorSheet : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Each call is recorded before it is answered, so a cancelled one is counted too. An empty
        // queue yields nullopt, which means that a test without a queued answer gets a cancel and
        // no real dialog.
        w->sheets()->optionsDialog = [this](QWidget*, const editor::SheetOptions& start, std::optional<editor::SheetFormat> f) {
            offered.push_back(start);
            formats.push_back(f);
            return options.empty() ? std::nullopt : std::optional<editor::SheetOptions>(takeFront(options));
        };
    }
    // Copies the front element out before pop_front destroys it. The deque must not be empty,
    // which the hook checks first.
    template <class T>
    static T takeFront(std::deque<T>& d)
    {
        T t = d.front();
        d.pop_front();
        return t;
    }
    // Runs pdfinfo and takes the number after "Pages:". Without such a line, as when the tool or
    // the file is absent, the result is -1, which equals no real page count and so fails the
    // check.
    static int pagesOf(const QString& pdf)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(30000);
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The fraction, 0 to 1, of pixels whose grey value is below 128: 2 dark pixels in 10 × 10 give
    // 0.02. An image that did not load has no pixels, so 0 / 0 gives NaN and the comparisons made
    // with it fail.
    static double darkShare(const QImage& img)
    {
        qint64 dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        return double(dark) / (double(img.width()) * img.height());
    }

    std::deque<editor::SheetOptions> options; // the options dialog's answers; empty: Cancel
    // offered[i] and formats[i] belong to the same call of the dialog, in the order of the calls.
    std::vector<editor::SheetOptions> offered;
    std::vector<std::optional<editor::SheetFormat>> formats;
};

TEST_F(EditorSheet, PrintTakesControlPAndExportHasItsAccessKey)
{
    EXPECT_EQ(w->PrintItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(w->PrintItem->text(), QStringLiteral("印刷(&P)..."));
    EXPECT_EQ(w->ExportImageItem->text(), QStringLiteral("画像として書き出す(&G)..."));
}

TEST_F(EditorSheet, PrintingWithTheAnswerGivesTwoPagesOfWhichTheFirstHasNoFilledCell)
{
    fill({{0, 0}, {1, 0}, {2, 0}, {5, 5}, {6, 6}, {14, 14}});
    const QString pdf = tempPath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    // Plays a user who accepts the print dialog. Sending the output to a PDF file makes the pages
    // countable without a printer.
    w->sheets()->printDialog = [&](QPrinter& printer, QWidget*) {
        ++dialogs;
        printer.setOutputFileName(pdf);
        return true;
    };
    editor::SheetOptions o;
    o.answer = true;
    options.push_back(o);
    w->PrintItem->trigger();
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_FALSE(formats[0].has_value()); // the printing options: no format, no size
    EXPECT_EQ(pagesOf(pdf), 2);

    QProcess render;
    // At 50 dpi an A4 page is about 413 × 585 pixels, enough to compare ink. pdftoppm adds the
    // page number to the prefix p, hence p-1.png and p-2.png below.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf, tempPath(QStringLiteral("p"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage puzzle(tempPath(QStringLiteral("p-1.png"))), answer(tempPath(QStringLiteral("p-2.png")));
    ASSERT_FALSE(puzzle.isNull());
    ASSERT_FALSE(answer.isNull());
    // Six filled cells of 15 × 15 at the page's cell size are well over half a percent of an A4 page more ink.
    EXPECT_GT(darkShare(answer), darkShare(puzzle) + 0.005);

    // Without the answer, and the choice remembered for the next time.
    o.answer = false;
    // The hook names the same file again, so a count of 1 below also proves that this run replaced
    // the two-page file.
    options.push_back(o);
    w->PrintItem->trigger();
    EXPECT_EQ(pagesOf(pdf), 1);
    ASSERT_EQ(offered.size(), 2u);
    // The dialog receives its start values before it answers, so offered[1] holds the first run's
    // true and not the false queued for this one.
    EXPECT_TRUE(offered[1].answer);
}

TEST_F(EditorSheet, ACancelledPrintDialogPrintsNothingAndACancelledOptionsDialogShowsNoPrintDialog)
{
    const QString pdf = tempPath(QStringLiteral("never.pdf"));
    int dialogs = 0;
    w->sheets()->printDialog = [&](QPrinter& printer, QWidget*) {
        ++dialogs;
        // The file name is set although the dialog refuses, so a print that went ahead anyway
        // would leave a file for the check below to find.
        printer.setOutputFileName(pdf);
        return false;
    };
    w->PrintItem->trigger(); // options cancelled
    EXPECT_EQ(dialogs, 0);
    // Default options accept the options dialog, so this time only the print dialog refuses.
    options.push_back({});
    w->PrintItem->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(EditorSheet, ExportWritesTheFormatOfTheExtensionAndTheAnswerBesideIt)
{
    fill({{3, 3}, {4, 3}});
    struct Row {
        const char* name;
        editor::SheetFormat format;
        QByteArray starts; // the format's own signature
    };
    for (const Row& r : {Row{"sheet.png", editor::SheetFormat::Png, QByteArray("\x89PNG\r\n\x1a\n")},
                         Row{"sheet.svg", editor::SheetFormat::Svg, QByteArray("<?xml")},
                         Row{"sheet.pdf", editor::SheetFormat::Pdf, QByteArray("%PDF-")}}) {
        SCOPED_TRACE(r.name);
        const QString path = tempPath(QString::fromLatin1(r.name));
        // The path is asked for before the options, because its extension decides the format that
        // the options dialog is given.
        prompter.paths.push_back(path);
        editor::SheetOptions o;
        o.answer = true;
        o.width = 640;
        options.push_back(o);
        w->ExportImageItem->trigger();
        ASSERT_FALSE(formats.empty());
        // An optional is compared with a plain value here, so a missing format fails as well as a
        // wrong one.
        EXPECT_EQ(formats.back(), r.format);
        EXPECT_TRUE(bytesOf(path).startsWith(r.starts));
        // For sheet.png this is sheet-answer.png, the name that is loaded after the loop.
        const QString answer = editor::answerPathOf(path);
        if (r.format == editor::SheetFormat::Pdf) {
            EXPECT_EQ(pagesOf(path), 2); // the answer on the second page, no second file
            EXPECT_FALSE(QFileInfo::exists(answer));
        } else {
            EXPECT_TRUE(bytesOf(answer).startsWith(r.starts));
        }
    }
    const QImage sheet(tempPath(QStringLiteral("sheet.png"))), answer(tempPath(QStringLiteral("sheet-answer.png")));
    EXPECT_EQ(sheet.width(), 640);
    // Equal sizes make the two shares of dark pixels comparable in the next check.
    EXPECT_EQ(answer.size(), sheet.size());
    EXPECT_GT(darkShare(answer), darkShare(sheet));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(EditorSheet, ANameWithoutExtensionGetsPngAndAFailedWriteSaysSo)
{
    const QString path = tempPath(QStringLiteral("plain"));
    prompter.paths.push_back(path);
    // Default options leave the answer out, so no second file may appear beside plain.png.
    options.push_back({});
    w->ExportImageItem->trigger();
    EXPECT_FALSE(QImage(path + QStringLiteral(".png")).isNull());
    EXPECT_FALSE(QFileInfo::exists(editor::answerPathOf(path + QStringLiteral(".png"))));

    // The folder is not created, so the write fails after both dialogs were answered normally.
    const QString nowhere = tempPath(QStringLiteral("no-such-folder/sheet.png"));
    prompter.paths.push_back(nowhere);
    options.push_back({});
    answerNext(Reply::Ok);
    w->ExportImageItem->trigger();
    // Exactly one message in total also shows that the first, successful export raised none.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("ファイルを書き出せませんでした。"))) << prompter.asked[0].text.toStdString();
    EXPECT_TRUE(prompter.asked[0].text.contains(nowhere));
    EXPECT_EQ(prompter.asked[0].icon, board::Icon::Warning);
}

// The title and author of 問題の情報 print above the clues: the header band holds ink only then.
TEST_F(EditorSheet, TheTitleAndAuthorOfThePuzzleInfoArePrintedAboveTheClues)
{
    // Exports a fresh image under the given name and measures only its top band. The height is
    // multiplied before it is divided, since 9 / 100 alone would be 0 in integers.
    auto topInk = [&](const QString& name) {
        const QString path = tempPath(name);
        prompter.paths.push_back(path);
        editor::SheetOptions o;
        o.width = 800;
        options.push_back(o);
        w->ExportImageItem->trigger();
        const QImage img(path);
        // The first 9 % of the image: the margin (4 %) and the title line; the clues lie below.
        return darkShare(img.copy(0, 0, img.width(), img.height() * 9 / 100));
    };
    // An exact 0.0 can be expected, because the share is a count of pixels divided by the area and
    // the count must be zero.
    EXPECT_EQ(topInk(QStringLiteral("untitled.png")), 0.0);
    w->Info->set(QStringLiteral("ハート"), QStringLiteral("山田"));
    EXPECT_GT(topInk(QStringLiteral("titled.png")), 0.0);
    EXPECT_EQ(w->sheets()->info().title, QStringLiteral("ハート"));
    EXPECT_EQ(w->sheets()->info().author, QStringLiteral("山田"));
}

TEST_F(EditorSheet, ACancelledSaveDialogAsksNothingMore)
{
    prompter.paths.push_back(std::nullopt);
    w->ExportImageItem->trigger();
    // The hook records even a cancelled call, so an empty list proves that the options dialog did
    // not open.
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(prompter.asked.empty());
}

} // namespace
