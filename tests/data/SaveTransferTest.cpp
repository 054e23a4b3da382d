// A save written to one of the player's folders and read back in place of the current one: a file
// that is no usable save changes nothing and says why; a good one replaces the save only after the
// current save is kept as a backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "StoreFixture.h"
#include "data/SaveTransfer.h"
#include "support/Wasm.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Folders() finds its folders through the environment, so each test here gets a private HOME
// holding a Documents folder. The environment belongs to the whole process: what SetUp() changes,
// TearDown() has to put back, or later tests in the same run would look into a deleted directory.
class SaveTransferTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Copied into a string before setenv() below, which may invalidate the pointer getenv()
        // returned. The optional stays empty for an unset HOME, which is not the same as an empty
        // one.
        if (const char* h = std::getenv("HOME")) savedHome = h;
        for (const char* v : {"XDG_DOCUMENTS_DIR", "XDG_DOWNLOAD_DIR", "XDG_CONFIG_HOME"})
            if (const char* was = std::getenv(v)) saved.emplace_back(v, was);
        setenv("HOME", home.path().c_str(), 1);
        // A value from the developer's own session could lead the lookup out of the temporary
        // home.
        for (const char* v : {"XDG_DOCUMENTS_DIR", "XDG_DOWNLOAD_DIR", "XDG_CONFIG_HOME"}) unsetenv(v);
        fs::create_directories(documents);
    }
    void TearDown() override {
        if (savedHome)
            setenv("HOME", savedHome->c_str(), 1);
        else
            unsetenv("HOME");
        // A variable that was unset before has no entry here and simply stays unset.
        for (const auto& [v, value] : saved) setenv(v.c_str(), value.c_str(), 1);
        StoreTest::TearDown();
    }
    // The names are relative to the storage directory, the form FileText() takes.
    std::vector<std::string> Backups() const { return FilesStartingWith("GameData.json.before-import-"); }

    testutil::TempDir home{"home"};
    // Has to stay below `home`: members are initialised in the order of their declaration, and
    // this one is built from it.
    const std::string documents = home / "Documents";
    std::optional<std::string> savedHome;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(SaveTransferTest, TheFoldersAreTheDocumentsAndDownloadsThatExistThenHome) {
    std::vector<SaveTransfer::Folder> folders = SaveTransfer::Folders();
    ASSERT_EQ(folders.size(), 2u);  // no Downloads folder
    EXPECT_EQ(folders[0].name, "DOCUMENTS");
    EXPECT_EQ(folders[0].path, documents);
    EXPECT_EQ(folders[1].name, "HOME");
    // The desktop's own names of the folders, from user-dirs.dirs.
    fs::create_directories(home / "Téléchargements");
    fs::create_directories(home / ".config");
    testutil::WriteFile(home / ".config/user-dirs.dirs",
                        "# made by xdg-user-dirs-update\n"
                        "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n");
    // Asked again after the file was written, so the answer has to follow the disk. Downloads
    // takes index 1 between the other two, with $HOME in the file replaced by the temporary home.
    folders = SaveTransfer::Folders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[1].name, "DOWNLOADS");
    EXPECT_EQ(folders[1].path, home / "Téléchargements");
}

TEST_F(SaveTransferTest, ExportedThenImportedOnAnotherMachineKeepingItsSaveAsABackup) {
    GameDataManager* store = Start();
    // Played() sets 4321 coins, the number looked for after the import.
    ASSERT_TRUE(store->Change([](GameData& d) { d = Played(d); }));
    const SaveTransfer::Result out = SaveTransfer::Export(documents);
    ASSERT_TRUE(out.ok) << out.message;
    // rfind() with position 0 can match at the very start alone, so this reads "starts with
    // kPrefix".
    EXPECT_EQ(out.file.rfind(SaveTransfer::kPrefix, 0), 0u);
    EXPECT_EQ(out.message, "SAVE WRITTEN TO " + out.file);
    EXPECT_EQ(SaveTransfer::SavesIn(documents), std::vector<std::string>{out.file});
    const SaveTransfer::Result again = SaveTransfer::Export(documents);
    ASSERT_TRUE(again.ok);
    EXPECT_NE(again.file, out.file) << "a second export in the same second never overwrites the first";

    // The other machine: a fresh start with the defaults.
    ASSERT_TRUE(store->Change([this](GameData& d) { d = defaults; }));
    // Read after the defaults are saved and before the import: this exact text has to turn up in
    // the backup.
    const std::string before = FileText("GameData.json");
    const SaveTransfer::Result in = SaveTransfer::Import(documents, out.file);
    ASSERT_TRUE(in.ok) << in.message;
    // The import has to reach both the running store and the file on disk, so the coins are read
    // from each.
    EXPECT_EQ(store->data.playerData.stats.currentCoins, 4321);
    EXPECT_EQ(SavedTree().playerData.stats.currentCoins, 4321);
    ASSERT_EQ(Backups().size(), 1u);
    EXPECT_EQ(FileText(Backups()[0]), before);
}

// Each file a player might pick by mistake: the save and the files stay exactly as they were.
TEST_F(SaveTransferTest, AFileThatIsNoUsableSaveChangesNothingAndSaysWhy) {
    GameDataManager* store = Start();
    ASSERT_TRUE(store->Change([](GameData& d) { d = Played(d); }));
    // Encodes without trouble but holds no restaurant, so it has to be turned down for its content
    // and not for its syntax.
    GameData noRestaurant = Played(defaults);
    noRestaurant.restorent.clear();
    struct Case {
        const char* name;
        // Returns void because the ASSERT macros used in two of the lambdas need that. A failed
        // one leaves the lambda, not the test.
        std::function<void(const std::string& path)> put;
        std::string says;
    };
    const Case cases[] = {
        {"notes.json", [](const std::string& p) { testutil::WriteFile(p, "my shopping list"); },
         "THIS FILE IS NOT A SAVE THE GAME CAN USE"},
        {"empty.json", [](const std::string& p) { testutil::WriteFile(p, ""); },
         "THIS FILE IS NOT A SAVE THE GAME CAN USE"},
        {"closed.json", [&](const std::string& p) { testutil::WriteFile(p, Encode(noRestaurant)); },
         "THIS FILE IS NOT A SAVE THE GAME CAN USE"},
        {"huge.json",
         [](const std::string& p) {
             // One byte over the limit. Blanks are no save either, so the expected message also
             // shows that the size is judged before the content.
             testutil::WriteFile(p, std::string(platform::Storage::kMaxFileSize + 1, ' '));
         },
         "THE FILE IS TOO LARGE FOR A SAVE"},
        {"fifo.json",
         [](const std::string& p) { ASSERT_TRUE(testutil::PutNonFile(testutil::NonFile::Fifo, p)); },
         "THIS IS NOT A FILE"},
        {"link.json",
         [](const std::string& p) { ASSERT_TRUE(testutil::PutNonFile(testutil::NonFile::DevZeroLink, p)); },
         "THIS IS NOT A FILE"},
        {"gone.json", [](const std::string&) {}, "THE FILE CANNOT BE READ"},
        {"../GameData.json", [](const std::string&) {}, "THIS IS NOT A FILE"},
    };
    const std::string save = FileText("GameData.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Node makes no FIFO (it would be a plain file), so that case is left out there.
        if (testutil::kUnderWasm && c.name == std::string("fifo.json")) continue;
        // The last case puts nothing, as gone.json does, yet expects another message: a name that
        // leads out of the folder is refused as such, before it matters whether a file is there.
        c.put(documents + "/" + c.name);
        GameData into;
        // Check() decodes into a scratch tree and has to give the same reason as Import() does
        // below.
        EXPECT_EQ(SaveTransfer::Check(documents, c.name, into).message, c.says);
        const SaveTransfer::Result r = SaveTransfer::Import(documents, c.name);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.says);
        EXPECT_EQ(FileText("GameData.json"), save);
        EXPECT_EQ(store->data.playerData.stats.currentCoins, 4321);
        // A refused file is refused before the backup step, so no stray backup is left behind.
        EXPECT_TRUE(Backups().empty());
    }
    // Only regular *.json files are offered.
    EXPECT_EQ(SaveTransfer::SavesIn(documents, 10).size(), 4u);
}

TEST_F(SaveTransferTest, WithoutABackupOfTheCurrentSaveNothingIsReplaced) {
    GameDataManager* store = Start();
    ASSERT_TRUE(store->Change([](GameData& d) { d = Played(d); }));
    testutil::WriteFile(documents + "/other.json", Encode(defaults));
    const std::string save = FileText("GameData.json");
    // The fault is tied to names with "before-import", so it is the backup's write that fails. A
    // write of the save itself would not meet it, so an unchanged save shows that Import() stopped
    // by itself.
    ops.FailNth(testutil::FaultyFileOps::Step::Write, 1, ENOSPC, "before-import");
    const SaveTransfer::Result r = SaveTransfer::Import(documents, "other.json");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "NO BACKUP OF YOUR SAVE COULD BE KEPT: NOTHING CHANGED");
    EXPECT_EQ(FileText("GameData.json"), save);
    EXPECT_EQ(store->data.playerData.stats.currentCoins, 4321);
}

TEST_F(SaveTransferTest, AFolderThatCannotTakeTheFileSaysSo) {
    Start();
    // The folder was not created, and Export() reports that instead of making it.
    const SaveTransfer::Result r = SaveTransfer::Export(home / "missing");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "THE SAVE CANNOT BE WRITTEN THERE");
}

}  // namespace
}  // namespace game::testing
