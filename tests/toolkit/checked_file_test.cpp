// Saves on a full disk, killed at every system call, over files with their own rights: the old file
// stays byte for byte as it was, or the new one is there whole, and a failure says so in Japanese.
#include "toolkit/checked_file.h"
#include "toolkit/puzzle_io.h"

#include "file_rights.h"
#include "picture.h"
#include "formats/non_file.h"
#include "solve/puzzle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <map>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace board {
namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray datOf(const Grid& g)
{
    const std::string s = formatPuzzle(g);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray nonOf(const Grid& g)
{
    solve::NonPuzzle p;
    const Int16 n = g.size();
    solve::Picture pic(n, n);
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y)
            pic.set(x, y, g(x, y) == Filled);
    p.puzzle = solve::cluesOf(pic);
    p.goal = pic;
    const std::string s = solve::formatNon(p);
    return QByteArray(s.data(), qsizetype(s.size()));
}

std::string_view viewOf(const QByteArray& b) { return std::string_view(b.constData(), std::size_t(b.size())); }

bool save(const QString& path, const QByteArray& bytes, QString* why = nullptr)
{
    return writeTextFile(path, viewOf(bytes), why);
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

const Grid small = test::picture({"#..", ".#.", "..#"});
Grid large()
{
    Grid g(25);
    for (Int16 i = 0; i < 25; ++i)
        g(i, (i * 7) % 25) = Filled;
    return g;
}

// The two readers, each for its own format: what a user gets when opening the file.
std::string readAs(const QString& name, const QByteArray& bytes)
{
    if (name.endsWith(QLatin1String(".non"))) {
        const auto parsed = solve::parseNon(viewOf(bytes));
        return parsed.puzzle ? solve::formatNon(*parsed.puzzle) : "refused";
    }
    const auto parsed = parsePuzzle(viewOf(bytes));
    return parsed ? std::to_string(parsed->size) + ":" + parsed->cells : "refused";
}

// ---- a full disk -------------------------------------------------------------------------------

// The folder shapes a save meets: a folder that takes new files (a temporary file, then a rename) and
// one that takes none, where the file is overwritten in place.
enum class Folder { TakesNewFiles, TakesNone };

struct DiskFault {
    const char* name;
    const char* fault; // for the preloaded library: write, short-write, fsync, close
    Folder folder;
    bool longer; // the new file longer than the old
};

void PrintTo(const DiskFault& c, std::ostream* os) { *os << c.name; }

const DiskFault diskFaults[] = {
    {"WriteFailsBeside", "write", Folder::TakesNewFiles, false},
    {"HalfAWriteLandsBeside", "short-write", Folder::TakesNewFiles, true},
    {"SyncFailsBeside", "fsync", Folder::TakesNewFiles, false},
    {"CloseFailsBeside", "close", Folder::TakesNewFiles, false},
    {"WriteFailsInPlace", "write", Folder::TakesNone, false},
    {"LongerWriteFailsInPlace", "write", Folder::TakesNone, true},
    {"HalfAWriteLandsInPlace", "short-write", Folder::TakesNone, true},
    {"SyncFailsInPlace", "fsync", Folder::TakesNone, false},
};

class FullDisk : public ::testing::TestWithParam<DiskFault> {
protected:
    void TearDown() override
    {
        if (!folder.isEmpty())
            ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
    QTemporaryDir tmp;
    QString folder;
};

// Without root: a library preloaded into a process of its own makes the calls fail as a full disk does.
TEST_P(FullDisk, AFailedSaveSaysSoAndLeavesTheOldFileAsItWas)
{
    const DiskFault& c = GetParam();
    folder = tmp.filePath(QStringLiteral("puzzles"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/old.dat");
    const QByteArray old = datOf(c.longer ? small : large());
    const QByteArray fresh = datOf(c.longer ? large() : small);
    put(target, old);
    put(tmp.filePath(QStringLiteral("new.bytes")), fresh);
    if (c.folder == Folder::TakesNone) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }
    const QStringList listed = entries(folder);

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(IO_FAULT_SHIM));
    env.insert(QStringLiteral("TESELKA_FAULT"), QString::fromLatin1(c.fault));
    env.insert(QStringLiteral("TESELKA_FAULT_UNDER"), QFileInfo(folder).canonicalFilePath());
    // Under AddressSanitizer the preloaded library comes before its runtime, which it would refuse.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
    probe.setProcessEnvironment(env);
    QStringList args;
    if (c.folder == Folder::TakesNone)
        args << QStringLiteral("--obey-rights"); // root too meets the folder's refusal
    args << target << tmp.filePath(QStringLiteral("new.bytes"));
    probe.start(QStringLiteral(SAVE_PROBE), args);
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QString why = QString::fromUtf8(probe.readAllStandardOutput());

    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 1) << "reported as saved; the file now holds " << bytesOf(target).size() << " bytes";
    EXPECT_TRUE(why.startsWith(QStringLiteral("ファイルに書き込めません。ディスクがいっぱいかもしれません。")))
        << why.toStdString() << probe.readAllStandardError().toStdString();
    EXPECT_EQ(bytesOf(target), old);
    EXPECT_EQ(entries(folder), listed) << "a failed save leaves nothing behind";
}

INSTANTIATE_TEST_SUITE_P(CheckedFile, FullDisk, ::testing::ValuesIn(diskFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// As root, as CI runs: a real file system with no room left, a small tmpfs mounted for the test.
class FullTmpfs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        mountPoint = tmp.filePath(QStringLiteral("full"));
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
            GTEST_SKIP() << "this user may not mount a file system (root in CI may)";
        }
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    }
    // Fills what is left of the file system with one file.
    void fill()
    {
        const int fd = ::open(QFile::encodeName(mountPoint + QStringLiteral("/filler")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }

    QTemporaryDir tmp;
    QString mountPoint;
    bool mounted = false;
};

TEST_F(FullTmpfs, SavingAPuzzleOrExportingANonFileFailsAndLeavesTheOldFileAsItWas)
{
    const QString dat = mountPoint + QStringLiteral("/old.dat");
    const QString non = mountPoint + QStringLiteral("/old.non");
    put(dat, datOf(small));
    put(non, nonOf(small));
    fill();
    if (HasFatalFailure())
        return;
    QString why;
    EXPECT_FALSE(writePuzzleFile(dat, large(), &why)) << "reported as saved";
    EXPECT_TRUE(why.startsWith(QStringLiteral("ファイルに書き込めません。ディスクがいっぱいかもしれません。"))) << why.toStdString();
    EXPECT_EQ(bytesOf(dat), datOf(small));
    why.clear();
    EXPECT_FALSE(save(non, nonOf(large()), &why)) << "reported as exported";
    EXPECT_TRUE(why.startsWith(QStringLiteral("ファイルに書き込めません。"))) << why.toStdString();
    EXPECT_EQ(bytesOf(non), nonOf(small));
    EXPECT_EQ(entries(mountPoint), QStringList({QStringLiteral("filler"), QStringLiteral("old.dat"), QStringLiteral("old.non")}));
}

// ---- a kill at every system call ------------------------------------------------------------------

const char* syscallName(long nr)
{
    static const std::map<long, const char*> names = {
        {SYS_openat, "openat"}, {SYS_read, "read"}, {SYS_pread64, "pread64"}, {SYS_write, "write"},
        {SYS_pwrite64, "pwrite64"}, {SYS_fsync, "fsync"}, {SYS_fdatasync, "fdatasync"}, {SYS_ftruncate, "ftruncate"},
        {SYS_close, "close"}, {SYS_rename, "rename"}, {SYS_renameat, "renameat"}, {SYS_renameat2, "renameat2"},
        {SYS_newfstatat, "newfstatat"}, {SYS_fstat, "fstat"}, {SYS_statx, "statx"}, {SYS_faccessat, "faccessat"},
        {SYS_faccessat2, "faccessat2"}, {SYS_fchown, "fchown"}, {SYS_fchmod, "fchmod"}, {SYS_unlink, "unlink"},
        {SYS_unlinkat, "unlinkat"}, {SYS_getrandom, "getrandom"}, {SYS_lseek, "lseek"}, {SYS_readlink, "readlink"},
        {SYS_exit_group, "exit_group"}, {SYS_rt_sigprocmask, "rt_sigprocmask"}, {SYS_getpid, "getpid"},
        {SYS_gettid, "gettid"}, {SYS_mmap, "mmap"}, {SYS_munmap, "munmap"}, {SYS_brk, "brk"}, {SYS_futex, "futex"},
        {SYS_getdents64, "getdents64"}, {SYS_fcntl, "fcntl"}, {SYS_ioctl, "ioctl"}, {SYS_getuid, "getuid"},
        {SYS_geteuid, "geteuid"}, {SYS_readlinkat, "readlinkat"}, {SYS_capset, "capset"}, {SYS_capget, "capget"},
    };
    const auto it = names.find(nr);
    return it == names.end() ? "other" : it->second;
}

struct TracedRun {
    bool traced = false;         // false: this system lets no process trace another
    bool killed = false;         // killed at the entry of the system call asked for
    std::vector<long> calls;     // the system calls that ran before the kill (or all of them)
    long killedIn = -1;          // the call that never ran
};

// Runs `save` in a child that stops at the entry of each system call; at number `killAt` the child is
// killed before that call runs, as a crash or a kill -9 at that moment would.
TracedRun runKilledAt(std::size_t killAt, const std::function<void()>& save)
{
    TracedRun run;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return run;
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(3);
        ::raise(SIGSTOP);
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        return run; // the child could not be traced and has exited
    }
    run.traced = true;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int deliver = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(deliver)));
        deliver = 0;
        if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status))
            return run;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info {};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0
            || info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        if (run.calls.size() == killAt) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.killed = true;
            run.killedIn = long(info.entry.nr);
            return run;
        }
        run.calls.push_back(long(info.entry.nr));
    }
}

struct KilledSave {
    const char* name;
    const char* file;
    Folder folder;
    bool longer;
};

void PrintTo(const KilledSave& c, std::ostream* os) { *os << c.name; }

const KilledSave killedSaves[] = {
    {"ShorterPuzzleBeside", "p.dat", Folder::TakesNewFiles, false},
    {"LongerPuzzleBeside", "p.dat", Folder::TakesNewFiles, true},
    {"ShorterNonExportBeside", "p.non", Folder::TakesNewFiles, false},
    {"ShorterPuzzleInPlace", "p.dat", Folder::TakesNone, false},
    {"LongerPuzzleInPlace", "p.dat", Folder::TakesNone, true},
    {"ShorterNonExportInPlace", "p.non", Folder::TakesNone, false},
    {"LongerNonExportInPlace", "p.non", Folder::TakesNone, true},
};

class KilledAtEveryCall : public ::testing::TestWithParam<KilledSave> {};

// What the killed save left, in words for the log; empty when it is neither file whole.
std::string outcome(const QString& name, const QByteArray& now, const QByteArray& old, const QByteArray& fresh)
{
    if (now == old)
        return "old";
    if (now == fresh)
        return "new";
    for (const auto& [whole, word] : {std::pair{old, "old"}, std::pair{fresh, "new"}}) {
        if (now.size() > whole.size() && now.startsWith(whole)
            && now.mid(whole.size()).count('\n') == now.size() - whole.size()) {
            // The line feeds after it are there only if its reader skips them.
            if (readAs(name, now) == readAs(name, whole) && readAs(name, whole) != "refused")
                return std::string(word) + " + line feeds";
        }
    }
    return {};
}

TEST_P(KilledAtEveryCall, LeavesTheOldOrTheNewFileWhole)
{
    const KilledSave& c = GetParam();
    const Grid before = c.longer ? small : large();
    const Grid after = c.longer ? large() : small;
    const bool non = QString::fromLatin1(c.file).endsWith(QLatin1String(".non"));
    const QByteArray old = non ? nonOf(before) : datOf(before);
    const QByteArray fresh = non ? nonOf(after) : datOf(after);

    std::string log;
    for (std::size_t at = 0;; ++at) {
        ASSERT_LT(at, 400u) << "the save never ended";
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("f"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = folder + QLatin1Char('/') + QString::fromLatin1(c.file);
        put(target, old);
        if (c.folder == Folder::TakesNone) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        }
        const TracedRun run = runKilledAt(at, [&] {
            if (c.folder == Folder::TakesNone && !::test::obeyFileRights(true))
                ::_exit(4);
            ::_exit(save(target, fresh) ? 0 : 5);
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        if (!run.traced) {
            GTEST_SKIP() << "this system lets no process trace another";
        }
        const QByteArray now = bytesOf(target);
        if (!run.killed) {
            EXPECT_EQ(now, fresh) << "the save ran to its end";
            EXPECT_EQ(entries(folder), QStringList{QString::fromLatin1(c.file)});
            break;
        }
        const std::string left = outcome(target, now, old, fresh);
        log += "  killed before call " + std::to_string(at) + " (" + syscallName(run.killedIn) + "): ";
        EXPECT_FALSE(left.empty()) << "killed before system call " << at << ": " << now.size() << " bytes\n" << now.toStdString();
        // A killed save may leave its temporary file, but never one the open dialog offers as a puzzle.
        for (const QString& name : entries(folder))
            EXPECT_TRUE(name == QString::fromLatin1(c.file)
                        || !(name.endsWith(QLatin1String(".dat")) || name.endsWith(QLatin1String(".non"))))
                << name.toStdString();
        log += left + "\n";
    }
    std::cout << c.name << ":\n" << log;
}

INSTANTIATE_TEST_SUITE_P(CheckedFile, KilledAtEveryCall, ::testing::ValuesIn(killedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the file's own rights ----------------------------------------------------------------------

class FileRights : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString at(const QString& name) const { return tmp.filePath(name); }
    QTemporaryDir tmp;
};

TEST_F(FileRights, TheReplacedFileKeepsItsPermissionBits)
{
    // Qt's QSaveFile gives a write-only file read rights and drops the sticky, set-group and set-user bits.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604), mode_t(0200), mode_t(0222), mode_t(01644),
                              mode_t(02664), mode_t(04755)}) {
        const QString target = at(QStringLiteral("p%1.dat").arg(mode, 0, 8));
        put(target, datOf(large()));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
        QString why;
        ASSERT_TRUE(writePuzzleFile(target, small, &why)) << why.toStdString();
        EXPECT_EQ(bytesOf(target), datOf(small));
        EXPECT_EQ(modeOf(target), mode) << std::oct << "mode " << mode;
    }
    // A new file gets the rights every new file of this process gets.
    const QString fresh = at(QStringLiteral("fresh.dat"));
    ASSERT_TRUE(writePuzzleFile(fresh, small, nullptr));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(modeOf(fresh), 0666 & ~mask);
}

// Only root may give a file away: the replaced file keeps another user's ownership.
TEST_F(FileRights, TheReplacedFileKeepsItsOwnerWhereTheProcessMaySetIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const QString target = at(QStringLiteral("theirs.dat"));
    put(target, datOf(large()));
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(writePuzzleFile(target, small, nullptr));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(bytesOf(target), datOf(small));
}

// Root may write anything: the file's bits, not the user's rights, make it read-only.
TEST_F(FileRights, AFileNoOneMayWriteIsRefusedForRootAsForAnyoneWithTheSameWarning)
{
    const QString target = at(QStringLiteral("read-only.dat"));
    put(target, datOf(large()));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    QString asRoot, asUser;
    EXPECT_FALSE(writePuzzleFile(target, small, &asRoot)) << "replaced";
    {
        const ::test::ObeyingFileRights user;
        ASSERT_TRUE(user.active());
        EXPECT_FALSE(writePuzzleFile(target, small, &asUser));
    }
    EXPECT_TRUE(asRoot.startsWith(QStringLiteral("保存先に書き込めません。"))) << asRoot.toStdString();
    EXPECT_EQ(asRoot, asUser);
    EXPECT_EQ(bytesOf(target), datOf(large()));
    EXPECT_EQ(modeOf(target), 0444u);
    EXPECT_EQ(entries(tmp.path()), QStringList{QStringLiteral("read-only.dat")});
}

TEST_F(FileRights, ALinkKeepsPointingAtItsTargetWhichIsReplaced)
{
    put(at(QStringLiteral("real.dat")), datOf(large()));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("real.dat")), at(QStringLiteral("link.dat"))));
    ASSERT_TRUE(writePuzzleFile(at(QStringLiteral("link.dat")), small, nullptr));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("link.dat"))).isSymLink());
    EXPECT_EQ(bytesOf(at(QStringLiteral("real.dat"))), datOf(small));
}

TEST_F(FileRights, APipeIsNotReplacedByAFile)
{
    const QString pipe = at(QStringLiteral("pipe.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QString why;
    EXPECT_FALSE(writePuzzleFile(pipe, small, &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("保存先に書き込めません。"))) << why.toStdString();
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

// A file whose reader would not skip trailing line feeds (settings, progress) is never written in place.
TEST_F(FileRights, AFileThatMayNotBeWrittenInPlaceFailsInAFolderThatTakesNoNewFiles)
{
    const QString folder = at(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/settings.conf");
    put(target, "[General]\nkey=a long old value\n");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    QString why;
    bool written;
    {
        const ::test::ObeyingFileRights user;
        ASSERT_TRUE(user.active());
        written = writeFileChecked(target, "[General]\nkey=b\n", &why);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_FALSE(written);
    EXPECT_TRUE(why.startsWith(QStringLiteral("保存先に書き込めません。"))) << why.toStdString();
    EXPECT_EQ(bytesOf(target), "[General]\nkey=a long old value\n");
}

} // namespace
} // namespace board
