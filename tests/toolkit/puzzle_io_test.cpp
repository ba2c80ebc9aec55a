// Puzzle files on disk: saves that fail leave the old file as it was; odd files are refused unread.
#include "toolkit/puzzle_io.h"

#include "picture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <random>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dlfcn.h>

// The interrupted save: a child process arms this, and the first rename that would put the
// new file in place kills it instead, as a power cut or a crash at that moment would.
namespace {
volatile bool killAtRename = false;

template <typename F>
F realFunction(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (killAtRename)
        raise(SIGKILL);
    return realFunction<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept
{
    if (killAtRename)
        raise(SIGKILL);
    return realFunction<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept
{
    if (killAtRename)
        raise(SIGKILL);
    return realFunction<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from, toDir,
                                                                                           to, flags);
}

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
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool hasJapanese(const QString& s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff))
            return true;
    }
    return false;
}

bool takesNewFiles(const QString& dir)
{
    QFile probe(dir + "/probe");
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

QByteArray formatted(const Grid& g)
{
    const std::string s = formatPuzzle(g);
    return QByteArray(s.data(), qsizetype(s.size()));
}

const Grid oldPicture = test::picture({"#..", ".#.", "..#"});
const Grid newPicture = test::picture({"###", "#.#", "###"});

class PuzzleIo : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    void TearDown() override
    {
        // Restore rights so the temporary folder can be removed.
        for (const QString& d : locked) {
            setImmutable(d, false);
            QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    static bool setImmutable(const QString& dir, bool on)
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
    QString at(const QString& name) const { return tmp.filePath(name); }

    QTemporaryDir tmp;
    QStringList locked;
};

// ---- saves that cannot happen ----------------------------------------------------------------

struct FailedSave {
    const char* name;
    // Builds the situation in the folder; returns the target path and the path whose bytes must survive.
    std::function<std::pair<QString, QString>(PuzzleIo&, const QString& root)> setUp;
};

void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class SaveFailure : public PuzzleIo, public ::testing::WithParamInterface<FailedSave> {
public:
    // Takes away the right to add files to dir; for root, whom rights do not stop, the folder is
    // made immutable where the file system allows it.
    void lock(const QString& dir)
    {
        locked << dir;
        const QByteArray native = QFile::encodeName(dir);
        ASSERT_EQ(::chmod(native.constData(), 0555), 0);
        if (::access(native.constData(), W_OK) == 0)
            setImmutable(dir, true);
    }
};

const FailedSave failedSaves[] = {
    {"TargetIsAFolder",
     [](PuzzleIo&, const QString& root) {
         QDir(root).mkdir("old.dat");
         const QString inside = root + "/old.dat/kept.dat";
         put(inside, formatted(oldPicture));
         return std::pair{root + "/old.dat", inside};
     }},
    {"FolderIsARegularFile",
     [](PuzzleIo&, const QString& root) {
         put(root + "/plain", formatted(oldPicture));
         return std::pair{root + "/plain/new.dat", root + "/plain"};
     }},
    {"FolderDoesNotExist",
     [](PuzzleIo&, const QString& root) {
         put(root + "/old.dat", formatted(oldPicture));
         return std::pair{root + "/missing/old.dat", root + "/old.dat"};
     }},
    // A file that exists there is written in place (below); a new one has nowhere to go.
    {"NewFileInAFolderThatTakesNoNewFiles",
     [](PuzzleIo& t, const QString& root) {
         QDir(root).mkdir("locked");
         const QString old = root + "/locked/old.dat";
         put(old, formatted(oldPicture));
         static_cast<SaveFailure&>(t).lock(root + "/locked");
         return std::pair{root + "/locked/new.dat", old};
     }},
};

TEST_P(SaveFailure, ReportsAJapaneseReasonAndLeavesTheOldBytesAlone)
{
    const auto [target, kept] = GetParam().setUp(*this, tmp.path());
    if (HasFatalFailure())
        return;
    if (!locked.isEmpty() && takesNewFiles(locked.first()))
        GTEST_SKIP() << "neither folder rights nor the immutable flag stop this user here (root)";
    const QByteArray before = bytesOf(kept);
    const QStringList listed = entries(tmp.path());

    QString why;
    EXPECT_FALSE(writePuzzleFile(target, newPicture, &why));
    EXPECT_TRUE(hasJapanese(why)) << "reason: " << why.toStdString();
    EXPECT_EQ(bytesOf(kept), before);
    EXPECT_EQ(entries(tmp.path()), listed) << "a failed save must leave nothing behind";
    // The caller may not want the reason.
    EXPECT_FALSE(writePuzzleFile(target, newPicture, nullptr));
}

INSTANTIATE_TEST_SUITE_P(PuzzleIo, SaveFailure, ::testing::ValuesIn(failedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// No temporary file can be made beside it, so the save overwrites the file itself, whole.
TEST_F(PuzzleIo, AWritableFileInAFolderThatTakesNoNewFilesIsOverwrittenInPlace)
{
    QDir(tmp.path()).mkdir("locked");
    const QString old = at("locked/old.dat");
    put(old, formatted(test::picture({"#.##", "....", "####", "#..."})));
    locked << tmp.path() + "/locked";
    const QByteArray native = QFile::encodeName(locked.first());
    ASSERT_EQ(::chmod(native.constData(), 0555), 0);
    if (::access(native.constData(), W_OK) == 0)
        setImmutable(locked.first(), true);
    if (takesNewFiles(locked.first()))
        GTEST_SKIP() << "neither folder rights nor the immutable flag stop this user here (root)";

    QString why;
    EXPECT_TRUE(writePuzzleFile(old, newPicture, &why)) << why.toStdString();
    EXPECT_EQ(bytesOf(old), formatted(newPicture)) << "the shorter picture leaves no tail of the longer one";
    EXPECT_EQ(entries(locked.first()), QStringList{"old.dat"});
}

TEST_F(PuzzleIo, ASaveKilledBeforeItsRenameLeavesTheOldFileAsItWas)
{
    const QString target = at("old.dat");
    put(target, formatted(oldPicture));
    const QByteArray before = bytesOf(target);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        killAtRename = true;
        writePuzzleFile(target, newPicture, nullptr);
        _exit(0); // reached only if the save never renamed anything
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the save finished without a rename: it wrote the file in place";

    EXPECT_EQ(bytesOf(target), before);
    // A killed save may leave its temporary file, but never one the open dialog offers as a puzzle.
    for (const QString& name : entries(tmp.path()))
        EXPECT_TRUE(name == "old.dat" || !name.endsWith(".dat")) << name.toStdString();
    // The next save still works and replaces it.
    QString why;
    EXPECT_TRUE(writePuzzleFile(target, newPicture, &why)) << why.toStdString();
    EXPECT_EQ(bytesOf(target), formatted(newPicture));
}

// ---- saves that work ---------------------------------------------------------------------------

TEST_F(PuzzleIo, PathsWithJapaneseAndSpacesSaveAndReadBack)
{
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("パズル の 箱")));
    for (const QString& name : {QStringLiteral("パズル の 箱/ねこ 1.dat"), QStringLiteral("パズル の 箱/ 先頭と末尾 "),
                                QStringLiteral("パズル の 箱/拡張子なし")}) {
        Grid g(25);
        g(1, 0) = Filled;
        g(24, 3) = Filled;
        g(7, 24) = 5;
        const QString path = at(name);
        QString why;
        ASSERT_TRUE(writePuzzleFile(path, g, &why)) << why.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile()) << "saved under exactly the name given";
        EXPECT_EQ(bytesOf(path), formatted(g));
        const auto data = readPuzzleFile(path);
        ASSERT_TRUE(data.has_value()) << name.toStdString();
        EXPECT_EQ(data->size, 25);
        EXPECT_EQ(data->cells, cellString(g));
    }
}

TEST_F(PuzzleIo, SavingOverAFileReplacesItWholeAndLeavesNoTemporaryFile)
{
    const QString target = at("p.dat");
    Grid big(25);
    big.fill(Filled);
    ASSERT_TRUE(writePuzzleFile(target, big, nullptr));
    // A shorter file over a longer one: nothing of the old tail may remain.
    ASSERT_TRUE(writePuzzleFile(target, newPicture, nullptr));
    EXPECT_EQ(bytesOf(target), "3,\"111101111\"\r\n");
    EXPECT_EQ(entries(tmp.path()), QStringList{"p.dat"});
}

// ---- files the reader refuses ------------------------------------------------------------------

struct OddFile {
    const char* name;
    std::function<QString(const QString& root)> make;
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

QString fifoAt(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 ? path : QString();
}

const OddFile oddFiles[] = {
    {"SparseGibibyteStartingWithAPuzzle",
     [](const QString& root) {
         const QString path = root + "/huge.dat";
         put(path, formatted(oldPicture));
         const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
         const bool grown = fd >= 0 && ::ftruncate(fd, off_t(1) << 30) == 0;
         if (fd >= 0)
             ::close(fd);
         return grown ? path : QString();
     }},
    {"RandomBytes",
     [](const QString& root) {
         std::mt19937 rng(20261222);
         QByteArray bytes(900, '\0');
         for (char& c : bytes)
             c = char(rng());
         put(root + "/noise.dat", bytes);
         return root + "/noise.dat";
     }},
    {"PuzzleLineOverOneKiB",
     [](const QString& root) {
         put(root + "/long.dat", "15,\"" + QByteArray(1018, '0') + "\"\r\n");
         return root + "/long.dat";
     }},
    {"EmptyFile",
     [](const QString& root) {
         put(root + "/empty.dat", {});
         return root + "/empty.dat";
     }},
    {"NamedPipeWithNoWriter", [](const QString& root) { return fifoAt(root + "/pipe.dat"); }},
    {"LinkToANamedPipe",
     [](const QString& root) {
         const QString pipe = fifoAt(root + "/pipe");
         return !pipe.isEmpty() && QFile::link(pipe, root + "/link.dat") ? root + "/link.dat" : QString();
     }},
    {"DevZero", [](const QString&) { return QStringLiteral("/dev/zero"); }},
    {"DevNull", [](const QString&) { return QStringLiteral("/dev/null"); }},
    {"LinkToDevZero",
     [](const QString& root) {
         return QFile::link("/dev/zero", root + "/zero.dat") ? root + "/zero.dat" : QString();
     }},
    {"Folder",
     [](const QString& root) {
         QDir(root).mkdir("folder.dat");
         return root + "/folder.dat";
     }},
    {"MissingFile", [](const QString& root) { return root + "/none.dat"; }},
    {"DanglingLink",
     [](const QString& root) {
         return QFile::link(root + "/gone", root + "/dangling.dat") ? root + "/dangling.dat" : QString();
     }},
};

class OddFileRead : public PuzzleIo, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddFileRead, IsRefusedWithoutBlockingOrReadingItWhole)
{
    const QString path = GetParam().make(tmp.path());
    ASSERT_FALSE(path.isEmpty()) << "could not build the file";

    auto reading = std::async(std::launch::async, [&] { return readPuzzleFile(path); });
    // Not a speed check: a reader stuck on a pipe would otherwise hang the whole run.
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the reader blocked on " << path.toStdString();
        const int w = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (w >= 0)
            ::close(w);
    }
    const auto data = reading.get();
    EXPECT_FALSE(data.has_value()) << "accepted with size " << data->size;
}

INSTANTIATE_TEST_SUITE_P(PuzzleIo, OddFileRead, ::testing::ValuesIn(oddFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleIo, ALinkToAPuzzleFileReadsAsThePuzzle)
{
    put(at("real.dat"), formatted(newPicture));
    ASSERT_TRUE(QFile::link(at("real.dat"), at("link.dat")));
    const auto data = readPuzzleFile(at("link.dat"));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->size, 3);
    EXPECT_EQ(data->cells, "111101111");
}

} // namespace
} // namespace board
