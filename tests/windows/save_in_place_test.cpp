// The editor saves over a writable file in a folder that takes no new files, where the temporary
// file of an atomic save cannot be made: it writes the file in place, and asks nothing.
#include "editor_fixture.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Rights stop most users; root, whom they do not, is stopped by the immutable flag where the file system has one.
bool setImmutable(const QString& dir, bool on)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

class EditorSaveInPlace : public EditorTest {
protected:
    void TearDown() override
    {
        if (!folder.isEmpty()) {
            setImmutable(folder, false);
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        }
        EditorTest::TearDown();
    }

    // A folder holding `name` with `bytes`, that then takes no new files; false when nothing stops this user.
    bool lockedFolderWith(const QString& name, const QByteArray& bytes)
    {
        folder = dir.filePath(QStringLiteral("locked"));
        QDir().mkpath(folder);
        writeTemp(QStringLiteral("locked/") + name, bytes);
        const QByteArray native = QFile::encodeName(folder);
        if (::chmod(native.constData(), 0555) != 0)
            return false;
        if (::access(native.constData(), W_OK) == 0)
            setImmutable(folder, true);
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            return false;
        }
        return true;
    }

    QString folder;
};

TEST_F(EditorSaveInPlace, AFileInAFolderThatTakesNoNewFilesIsOverwrittenWithoutAQuestion)
{
    // A longer file than the one saved: nothing of its tail may stay.
    const QByteArray old = "15,\"" + QByteArray(225, '1') + "\"\r\n\r\nmore\r\n";
    if (!lockedFolderWith(QStringLiteral("old.dat"), old))
        GTEST_SKIP() << "neither folder rights nor the immutable flag stop this user here";
    fill({{0, 0}, {3, 4}});
    const QString path = folder + QStringLiteral("/old.dat");
    prompter.paths.push_back(path);
    w->Save_Click();
    EXPECT_TRUE(prompter.asked.empty()) << "asked: " << (prompter.asked.empty() ? "" : prompter.asked[0].text.toStdString());
    QByteArray cells(225, '0');
    cells[0] = '1';
    cells[3 * 15 + 4] = '1';
    EXPECT_EQ(bytesOf(path), "15,\"" + cells + "\"\r\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.dat")});
}

TEST_F(EditorSaveInPlace, ANewFileInSuchAFolderStillWarnsAndLeavesTheFolderAsItWas)
{
    if (!lockedFolderWith(QStringLiteral("other.dat"), "1,\"1\"\r\n"))
        GTEST_SKIP() << "neither folder rights nor the immutable flag stop this user here";
    prompter.paths.push_back(folder + QStringLiteral("/new.dat"));
    answerNext(board::Reply::Ok);
    w->Save_Click();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("ファイルを保存できませんでした。")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("other.dat")});
}

} // namespace
