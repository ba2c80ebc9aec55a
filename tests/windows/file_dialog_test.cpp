// The real file dialog behind the prompter: where it starts, its size, and what its settings make of it.
#include "toolkit/prompter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `look` on the dialog once it is up, then cancels it; returns what the prompter returned.
std::optional<QString> showAndCancel(bool save, const board::FileDialogSettings& s, std::function<void(QFileDialog&)> look)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        seen = true;
        look(*dialog);
        dialog->reject();
    });
    poll.start(10);
    board::QtPrompter prompter;
    auto result = save ? prompter.showSave(nullptr, s) : prompter.showOpen(nullptr, s);
    EXPECT_TRUE(seen) << "no dialog came up";
    return result;
}

board::FileDialogSettings settingsIn(const QString& dir, int flags = 4, bool cancelError = true)
{
    return board::FileDialogSettings{cancelError, flags, QStringLiteral("ｾｰﾌﾞﾃﾞｰﾀ(*.dat)|*.dat"), dir};
}

class FileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A file with a long name, so the name column has something to show whole.
        QFile f(dir.filePath(QStringLiteral("a-puzzle-with-a-rather-long-name-25x25.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileDialog, BothStartInTheFolderAskedForAndShowEveryColumnWhole)
{
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        showAndCancel(save, settingsIn(dir.path()), [&](QFileDialog& d) {
            EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            EXPECT_EQ(d.nameFilters(), QStringList({QStringLiteral("ｾｰﾌﾞﾃﾞｰﾀ(*.dat)")}));
            auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            QHeaderView* header = view->header();
            int total = 0;
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << "column " << i << " is cut";
                total += header->sectionSize(i);
            }
            EXPECT_GE(header->count(), 4); // name, size, type, date
            EXPECT_LE(total, view->viewport()->width()) << "the last columns lie beyond the view";

            // The file's row, once the folder is read: every text in it fits its column (the name beside its icon).
            const QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) > 0 && header->sectionSize(3) > 0; }));
            QTest::qWait(50); // the widening follows the model's signal
            const int row = 0;
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString text = model->index(row, i, root).data().toString();
                const int need = view->fontMetrics().horizontalAdvance(text) + (i == 0 ? view->iconSize().width() + 8 : 4);
                EXPECT_GE(header->sectionSize(i), need) << "column " << i << " cuts '" << text.toStdString() << "'";
            }
        });
    }
}

TEST_F(FileDialog, SettingsChooseTheOverwriteQuestionTheFileModeAndWhatACancelGives)
{
    struct Case {
        const char* name;
        bool save;
        int flags;
        bool cancelError;
        bool asksBeforeReplacing;
        QFileDialog::FileMode mode;
        std::optional<QString> cancelled;
    };
    const Case cases[] = {
        {"save, flags 4", true, 4, true, false, QFileDialog::AnyFile, std::nullopt},
        {"save, overwrite prompt", true, 4 | board::dialog_flags::OverwritePrompt, true, true, QFileDialog::AnyFile,
         std::nullopt},
        {"open, flags 4", false, 4, true, false, QFileDialog::AnyFile, std::nullopt},
        {"open, file must exist", false, 4 | board::dialog_flags::FileMustExist, true, false, QFileDialog::ExistingFile,
         std::nullopt},
        {"open without CancelError", false, 4, false, false, QFileDialog::AnyFile, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = showAndCancel(c.save, settingsIn(dir.path(), c.flags, c.cancelError), [&](QFileDialog& d) {
            EXPECT_EQ(!d.testOption(QFileDialog::DontConfirmOverwrite), c.asksBeforeReplacing);
            EXPECT_EQ(d.fileMode(), c.mode);
        });
        EXPECT_EQ(got, c.cancelled);
    }
}
