// The editor's 保存 and .non export on a full disk and over a read-only file: the warning of a failed
// save, and the file on disk byte for byte as it was.
#include "editor_fixture.h"
#include "file_rights.h"
#include "io_fault_shim.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Through the menu command a user picks: 保存, or the .non export.
enum class Command { Save, ExportNon };

struct Fault {
    const char* name;
    Command command;
    IoFault fault;
};

void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }

const Fault faults[] = {
    {"SaveWhenTheWriteFails", Command::Save, IoFault::Write},
    {"SaveWhenTheSyncFails", Command::Save, IoFault::Sync},
    {"ExportWhenTheWriteFails", Command::ExportNon, IoFault::Write},
    {"ExportWhenTheSyncFails", Command::ExportNon, IoFault::Sync},
};

class EditorSaveFault : public EditorTest {
protected:
    void TearDown() override
    {
        armIoFault(IoFault::None, "", 0);
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
        EditorTest::TearDown();
    }

    // The command with the dialog answering `path` and the warning answered Ok.
    void run(Command c, const QString& path)
    {
        prompter.paths.push_back(path);
        answerNext(board::Reply::Ok);
        if (c == Command::Save)
            w->Save_Click();
        else
            w->ExportNon_Click();
    }

    void expectWarned(Command c)
    {
        ASSERT_EQ(prompter.asked.size(), 1u) << "the failed save was not reported";
        const AskedQuestion& q = prompter.asked[0];
        EXPECT_TRUE(q.text.startsWith(c == Command::Save ? QStringLiteral("ファイルを保存できませんでした。")
                                                         : QStringLiteral("ファイルを書き出せませんでした。")))
            << q.text.toStdString();
        EXPECT_EQ(q.icon, board::Icon::Warning);
        EXPECT_EQ(q.buttons, board::Buttons::Ok);
    }

    QString mountPoint;
    bool mounted = false;
};

class EditorSaveFaultTable : public EditorSaveFault, public ::testing::WithParamInterface<Fault> {};

// The calls fail in this process as on a full disk, so no root is needed.
TEST_P(EditorSaveFaultTable, WarnsAndLeavesTheOldFileAsItWas)
{
    const Fault& c = GetParam();
    const QByteArray old = "15,\"" + QByteArray(225, '1') + "\"\r\n";
    const QString path = writeTemp(c.command == Command::Save ? QStringLiteral("old.dat") : QStringLiteral("old.non"), old);
    fill({{0, 0}, {3, 4}});
    armIoFault(c.fault, QFileInfo(dir.path()).canonicalFilePath().toLocal8Bit().constData(), ENOSPC);
    run(c.command, path);
    armIoFault(IoFault::None, "", 0);
    expectWarned(c.command);
    EXPECT_TRUE(prompter.asked.empty() || prompter.asked[0].text.contains(QStringLiteral("ディスクがいっぱい")));
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorSaveFaultTable, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

// As root, as CI runs: a real file system with no room left.
TEST_F(EditorSaveFault, SavingOnAFullTmpfsWarnsAndLeavesThePuzzleAsItWas)
{
    mountPoint = dir.filePath(QStringLiteral("full"));
    QDir().mkpath(mountPoint);
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this user may not mount a file system (root in CI may)";
    mounted = true;
    const QByteArray old = "3,\"100010001\"\r\n";
    const QString path = writeTemp(QStringLiteral("full/old.dat"), old);
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        while (filler.write(block.left(1)) > 0) {
        }
    }
    fill({{0, 0}, {3, 4}});
    run(Command::Save, path);
    expectWarned(Command::Save);
    EXPECT_EQ(bytesOf(path), old);
}

// Root may write anything; a file no one may write is still refused, with the warning a user gets.
TEST_F(EditorSaveFault, AReadOnlyFileIsRefusedForRootWithTheWarningAUserGets)
{
    const QByteArray old = "3,\"100010001\"\r\n";
    const QString path = writeTemp(QStringLiteral("read-only.dat"), old);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    fill({{0, 0}});
    {
        const test::ObeyingFileRights user;
        ASSERT_TRUE(user.active());
        run(Command::Save, path);
    }
    ASSERT_EQ(prompter.asked.size(), 1u);
    const QString asUser = prompter.asked[0].text;
    run(Command::Save, path);
    ASSERT_EQ(prompter.asked.size(), 2u) << "replaced without a word";
    EXPECT_EQ(prompter.asked[1].text, asUser);
    EXPECT_TRUE(asUser.contains(QStringLiteral("保存先に書き込めません。"))) << asUser.toStdString();
    EXPECT_EQ(bytesOf(path), old);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

} // namespace
