// The real save dialog tells which of its filters the user chose, for a name typed without an extension.
#include "toolkit/prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(FileDialogChosenFilter, TheFilterChosenInTheDialogComesBackWithThePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& pick : {QStringLiteral("SVG 画像 (*.svg)"), QStringLiteral("PDF 文書 (*.pdf)")}) {
        QString chosen;
        board::FileDialogSettings s;
        s.Filter = QStringLiteral("PNG 画像|*.png|SVG 画像|*.svg|PDF 文書|*.pdf");
        s.InitDir = dir.path();
        s.SelectedFilter = &chosen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            dialog->selectNameFilter(pick);
            dialog->selectFile(dir.filePath(QStringLiteral("sheet")));
            QMetaObject::invokeMethod(dialog, "accept"); // what the dialog's 保存 button does
        });
        poll.start(10);
        board::QtPrompter prompter;
        const auto path = prompter.showSave(nullptr, s);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, dir.filePath(QStringLiteral("sheet")));
        EXPECT_EQ(chosen, pick);
    }
}

} // namespace
