// The real file dialog on a folder long enough for a vertical scroll bar: every column whole, in the
// view's width, no horizontal scroll bar, in the locale the tests run in.
#include "toolkit/prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

TEST(FileDialogLongFolder, EveryColumnFitsWholeBesideTheVerticalScrollBar)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int i = 0; i < 60; ++i) {
        QFile f(dir.filePath(QStringLiteral("puzzle_%1_25x25.dat").arg(i, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(632, '0'));
    }
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        seen = true;
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QHeaderView* header = view->header();
        const QAbstractItemModel* model = view->model();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 60; }));
        QTest::qWait(100); // the widening follows the model's signal, the scroll bar the rows
        EXPECT_TRUE(view->verticalScrollBar()->isVisible()) << "the folder is too short to need a scroll bar";
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << "a horizontal scroll bar";
        int total = 0;
        for (int i = 0; i < header->count(); ++i)
            if (!header->isSectionHidden(i))
                total += header->sectionSize(i);
        EXPECT_LE(total, view->viewport()->width()) << "the last columns lie beyond the view";
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString text = model->index(row, i, view->rootIndex()).data().toString();
                const int need = view->fontMetrics().horizontalAdvance(text) + (i == 0 ? view->iconSize().width() + 8 : 4);
                EXPECT_GE(header->sectionSize(i), need) << "column " << i << " cuts '" << text.toStdString() << "'";
            }
        dialog->reject();
    });
    poll.start(10);
    board::QtPrompter prompter;
    prompter.showOpen(nullptr, board::FileDialogSettings{true, 4, QStringLiteral("ｾｰﾌﾞﾃﾞｰﾀ(*.dat)|*.dat"), dir.path()});
    EXPECT_TRUE(seen) << "no dialog came up";
}
