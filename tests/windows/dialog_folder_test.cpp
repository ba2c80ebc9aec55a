// Where the file dialogs start: the folder last used, kept between runs, else each program's default.
#include "editor_fixture.h"
#include "player_fixture.h"
#include "file_rights.h"
#include "toolkit/dialog_folder.h"

#include <QDir>
#include <QSettings>

#include <sys/stat.h>

namespace {

// Points HOME at a folder of the test for its lifetime: the documents folder is HOME/Documents there
// (the configuration folder of the run holds no user-dirs.dirs).
class HomeAt {
public:
    explicit HomeAt(const QString& home) : old_(qgetenv("HOME")) { qputenv("HOME", home.toLocal8Bit()); }
    ~HomeAt() { qputenv("HOME", old_); }

private:
    QByteArray old_;
};

// Every test starts as a first run: no folder remembered.
template <typename Fixture>
class FolderTest : public Fixture {
protected:
    void SetUp() override
    {
        QSettings().clear();
        Fixture::SetUp();
        home = std::make_unique<HomeAt>(this->dir.path());
    }
    void TearDown() override
    {
        home.reset();
        QSettings().clear();
        Fixture::TearDown();
    }

    QString folder(const QString& name)
    {
        const QString path = this->dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    // The folder each dialog so far was asked to start in.
    QStringList started() const
    {
        QStringList out;
        for (const ShownDialog& d : this->prompter.dialogs)
            out << d.settings.InitDir;
        return out;
    }

    std::unique_ptr<HomeAt> home;
};

class EditorFolder : public FolderTest<EditorTest> {
protected:
    void open(const std::optional<QString>& path)
    {
        prompter.paths.push_back(path);
        w->Open->trigger();
    }
    void save(const std::optional<QString>& path)
    {
        prompter.paths.push_back(path);
        w->Save->trigger();
    }
};

class PlayerFolder : public FolderTest<PlayerTest> {};

} // namespace

TEST_F(EditorFolder, AFirstRunStartsInTheDocumentsFolderElseAtHome)
{
    open(std::nullopt);
    const QString documents = folder(QStringLiteral("Documents"));
    open(std::nullopt);
    save(std::nullopt);
    EXPECT_EQ(started(), QStringList({dir.path(), documents, documents}));
}

TEST_F(EditorFolder, BothDialogsStartWhereTheLastChosenFileLiesACancelChangesNothing)
{
    folder(QStringLiteral("Documents"));
    const QString pictures = folder(QStringLiteral("pictures"));
    const QString other = folder(QStringLiteral("other"));
    save(pictures + QStringLiteral("/heart.dat"));
    open(std::nullopt);
    open(pictures + QStringLiteral("/not-there.dat"));
    open(other + QStringLiteral("/missing.dat")); // a name that opens nothing still names its folder
    save(std::nullopt);
    EXPECT_EQ(started().mid(1), QStringList({pictures, pictures, pictures, other}));
}

// What the next run finds: the folder in the program's settings file on disk, and a new window starting there.
TEST_F(EditorFolder, TheLastFolderIsKeptInTheSettingsFileForTheNextRun)
{
    const QString pictures = folder(QStringLiteral("pictures"));
    save(pictures + QStringLiteral("/heart.dat"));
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settings.fileName().toStdString();
    EXPECT_TRUE(file.readAll().contains(pictures.toUtf8()));

    ScriptedPrompter next;
    editor::EditorWindow again(&next);
    next.paths.push_back(std::nullopt);
    again.Open->trigger();
    ASSERT_EQ(next.dialogs.size(), 1u);
    EXPECT_EQ(next.dialogs[0].settings.InitDir, pictures);
}

TEST_F(EditorFolder, AFolderRemovedSinceItWasUsedFallsBackToTheDocumentsFolder)
{
    const QString documents = folder(QStringLiteral("Documents"));
    const QString gone = folder(QStringLiteral("gone"));
    save(gone + QStringLiteral("/a.dat"));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    open(std::nullopt);
    EXPECT_EQ(started().last(), documents);
}

// The test runs from the build tree, so the bundled puzzles are the source tree's data/puzzles.
TEST_F(PlayerFolder, AFirstRunStartsInTheBundledPuzzlesThenWhereTheLastPuzzleLay)
{
    folder(QStringLiteral("Documents"));
    open(std::nullopt);
    const QString mine = folder(QStringLiteral("mine"));
    open(writeFile(QStringLiteral("mine/p.dat"), QByteArray::fromStdString(board::formatPuzzle(picture(15, {{1, 1}})))));
    open(std::nullopt);
    const QString bundled = QDir(QStringLiteral(TESELKA_SOURCE_DIR "/data/puzzles")).absolutePath();
    EXPECT_EQ(started(), QStringList({bundled, bundled, mine}));
}

// A folder the dialog could not list would open on an empty list: it is passed over as a missing one is,
// here the player's first folder (its bundled puzzles).
TEST_F(PlayerFolder, AFirstFolderThatCannotBeReadIsPassedOverAsAMissingOneIs)
{
    const QString documents = folder(QStringLiteral("Documents"));
    const QString bundled = folder(QStringLiteral("bundled"));
    ScriptedPrompter answers;
    board::DialogFolder folders(answers);
    folders.setFirstFolder(bundled);
    ASSERT_EQ(::chmod(QFile::encodeName(bundled).constData(), 0), 0);
    {
        const test::ObeyingFileRights user; // root reads any folder; a user does not
        ASSERT_TRUE(user.active());
        answers.paths.push_back(std::nullopt);
        folders.showOpen(w.get(), {});
    }
    ::chmod(QFile::encodeName(bundled).constData(), 0755);
    answers.paths.push_back(std::nullopt);
    folders.showOpen(w.get(), {}); // readable again: used again
    ASSERT_EQ(answers.dialogs.size(), 2u);
    EXPECT_EQ(answers.dialogs[0].settings.InitDir, documents);
    EXPECT_EQ(answers.dialogs[1].settings.InitDir, bundled);
}
