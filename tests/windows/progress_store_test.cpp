// The progress files on disk: a broken entry never stops a puzzle from opening and is kept aside;
// a failed write keeps the last good entry.
#include "progress_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace board;

namespace {

Grid answer15()
{
    Grid g(15);
    for (int i = 0; i < 15; ++i)
        g(i, i) = Filled;
    return g;
}

ProgressRecord recordOf(const Grid& answer)
{
    ProgressRecord r;
    r.answer = answer;
    r.marks = Grid(answer.size());
    r.marks(0, 0) = Filled;
    r.marks(1, 0) = Crossed;
    r.playMs = 4200;
    r.origin = {PuzzleOrigin::Kind::File, "/tmp/a.dat", 0, 0};
    return r;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

class Store : public ::testing::Test {
protected:
    QTemporaryDir dir;
    teselka::ProgressStore store{dir.filePath(QStringLiteral("progress"))};
    QString entry() const { return store.pathOf(puzzleKey(answer15())); }
    QStringList names() const { return QDir(store.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name); }
};

} // namespace

TEST_F(Store, ASavedEntryLoadsBackAndIsOneSmallFileNamedByTheKey)
{
    EXPECT_FALSE(store.load(answer15())) << "nothing kept yet";
    ASSERT_TRUE(store.save(recordOf(answer15())));
    EXPECT_EQ(names(), QStringList{QString::fromStdString(puzzleKey(answer15())) + QStringLiteral(".progress")});
    EXPECT_EQ(bytesOf(entry()).toStdString(), formatProgress(recordOf(answer15())));
    const auto back = store.load(answer15());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, recordOf(answer15()));
    EXPECT_EQ(store.loadAll().size(), 1u);
}

// Each broken entry: the puzzle opens afresh, the entry is moved aside, nothing is lost twice.
TEST_F(Store, ABrokenEntryIsIgnoredAndKeptAsideNeverOverwritten)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    auto write = [](const QByteArray& bytes) {
        return [bytes](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
    };
    const QByteArray good = QByteArray::fromStdString(formatProgress(recordOf(answer15())));
    Grid other = answer15();
    other(0, 14) = Filled;
    ProgressRecord foreign = recordOf(other);
    const Case cases[] = {
        {"empty", write("")},
        {"truncated", write(good.left(good.size() / 2))},
        {"binary garbage", write(QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe", 13))},
        {"a newer version", write(QByteArray(good).replace("teselka-progress 1", "teselka-progress 9"))},
        {"another puzzle's answer", write(QByteArray::fromStdString(formatProgress(foreign)))},
        {"a directory", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside"))); }},
        {"a dangling link", [](const QString& path) { ASSERT_EQ(::symlink("/nonexistent/progress", QFile::encodeName(path).constData()), 0); }},
        {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"1 GiB", [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(qint64(1) << 30)); // sparse: no disk used
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(store.folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(store.folder()));
        // An earlier broken entry is there already: it must survive.
        write("earlier")(entry() + QStringLiteral(".broken"));
        c.make(entry());
        EXPECT_FALSE(store.load(answer15()));
        EXPECT_FALSE(QFileInfo::exists(entry()) || QFileInfo(entry()).isSymLink()) << "the broken entry stays in the way";
        EXPECT_EQ(bytesOf(entry() + QStringLiteral(".broken")), QByteArray("earlier"));
        const QFileInfo aside(entry() + QStringLiteral(".broken.1"));
        EXPECT_TRUE(aside.exists() || aside.isSymLink()) << names().join(u' ').toStdString();
        // The next save takes the entry's place, and the library lists it.
        ASSERT_TRUE(store.save(recordOf(answer15())));
        ASSERT_TRUE(store.load(answer15()));
        EXPECT_EQ(store.loadAll().size(), 1u);
    }
}

TEST_F(Store, TheLibraryReadsPastBrokenEntriesAndLeavesThemWhereTheyAre)
{
    ASSERT_TRUE(store.save(recordOf(answer15())));
    QFile garbage(store.folder() + QStringLiteral("/0000000000000000.progress"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("\0\0\0garbage", 10);
    garbage.close();
    ASSERT_TRUE(QDir().mkpath(store.folder() + QStringLiteral("/1111111111111111.progress")));
    EXPECT_EQ(store.loadAll().size(), 1u);
    EXPECT_EQ(names().size(), 3);
}

// A disk that takes no more bytes (a file size limit stands in for a full disk): the save fails,
// the last good entry stays byte for byte, no temporary file is left behind.
TEST_F(Store, AFailedWriteKeepsTheLastGoodEntry)
{
    ASSERT_TRUE(store.save(recordOf(answer15())));
    const QByteArray before = bytesOf(entry());
    ProgressRecord newer = recordOf(answer15());
    newer.playMs = 99999;
    newer.marks.fill(Filled);

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = store.save(newer);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(bytesOf(entry()), before);
    EXPECT_EQ(names().size(), 1) << names().join(u' ').toStdString();
    EXPECT_TRUE(store.save(newer)) << "room again: the save goes through";
    EXPECT_EQ(store.load(answer15())->playMs, 99999);
}
