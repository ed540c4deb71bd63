// What saves killed half way leave in data\Save (their temporaries and the
// copies aside of the files they were replacing) is cleared when the program
// starts and when the slot is deleted; nothing else in the folder is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ListTestWorld.h"
#include "world/app/aApplication.h"
#include "world/save/aFileList.h"

namespace L = ListTestWorld;
using Lines = std::vector<std::string>;

namespace {

class SaveLeftovers : public ListWorld {
protected:
    void SetUp() override {
        ListWorld::SetUp();
        WriteAGameToSave();
    }
    bool Save(const char* name) {
        app->VisLisSetOn(L::kSaveList, L::kSaveScreen);
        EXPECT_TRUE(app->FilLisLoa("user.aba", L::kSaveList, L::kSaveScreen, ""));
        const bool saved = app->SavGamToSlot(name);
        app->VisLisRemAll(L::kSaveList, L::kSaveScreen, 1);
        return saved;
    }
    // The program started again on the same folder.
    void Restart() {
        app.reset();
        app = std::make_unique<aApplication>();
        ASSERT_TRUE(app->Init(p.window));
    }
    Lines Names() {
        aFileList list;
        EXPECT_TRUE(list.Init("user.aba"));
        Lines out;
        for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i)->key + "=" + list.Get(i)->com);
        return out;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(p.HostPath("DATA/SAVE/" + name)); }
    void Write(const std::string& name, const std::string& bytes) const { p.WriteHostFile("DATA/SAVE/" + name, bytes); }
    void Remove(const std::string& name) const { std::filesystem::remove(p.HostPath("DATA/SAVE/" + name)); }
    std::string Folder() const { return app->GetInstallPath() + "data\\Save\\"; }
};

// The live files of three slots, the list and the automatic save stay as
// they are; each of their files is a save's, kept byte for byte.
const char* const kLive[] = {"1_OrSa1.ors", "1_OrSa1.bmp", "1_OrSa2.bmp", "1_OrSa3.ors",
                             "user.aba",    "SaveGame.ors"};

}  // namespace

TEST_F(SaveLeftovers, AtStartTheirTemporariesAndCopiesAsideGoAndNothingElse) {
    ASSERT_TRUE(Save("Morning"));
    ASSERT_TRUE(Save("Noon"));
    ASSERT_TRUE(Save("Evening"));
    ASSERT_EQ(Names(), (Lines{"Morning=1_OrSa1", "Noon=1_OrSa2", "Evening=1_OrSa3"}));
    // Kills during saves: every kind of temporary and copy aside, of a slot
    // replaced, of a slot never committed, of the list, the automatic save
    // and the quick save.
    const char* const gone[] = {"1_OrSa1.tmp.ors", "1_OrSa1.old.ors",  "1_OrSa1.tmp.bmp",  "1_OrSa1.old.bmp",
                                "1_OrSa7.tmp.ors", "1_OrSa7.tmp.bmp",  "user.tmp.aba",     "user.old.aba",
                                "SaveGame.tmp.ors", "SaveGame.old.ors", "QuickSave.tmp.ors", "QuickSave.tmp.bmp",
                                // the list's temporary of a deletion's rewrite
                                "user.aba.tmp",
                                // a copy aside whose slot is gone from the list and the disc
                                "1_OrSa5.old.ors"};
    // Files that only look alike, and another profile's.
    const char* const stay[] = {"notes.tmp.txt",   "1_OrSa1.ors.old",  "1_OrSa1.ors.tmp", "Old.tmp.ors",
                                "1_OrSa.tmp.ors",  "1_OrSax.old.ors",  "1_OrSa1.TMP.ors", "1_OrSa1.tmp.ors.bak",
                                "user.old.ors",    "SaveGame.old.aba", "Bob/1_OrSa1.tmp.ors", "Bob/user.old.aba",
                                "user.aba.tmp.txt", "Bob/user.aba.tmp"};
    for (const char* name : gone) Write(name, "leftover");
    for (const char* name : stay) Write(name, std::string("mine ") + name);
    std::filesystem::create_directories(p.HostPath("DATA/SAVE/1_OrSa9.tmp.ors"));
    p.WriteHostFile("DATA/SAVE/1_OrSa9.tmp.ors/keep", "x");
    // Copies aside of files since lost whose saves the list still names:
    // they are put back.
    const std::string noonGame = ReadSaveFile("1_OrSa2.ors");
    Remove("1_OrSa2.ors");
    Write("1_OrSa2.old.ors", noonGame);
    Remove("1_OrSa3.bmp");
    Write("1_OrSa3.old.bmp", "shot 3");
    std::vector<std::string> live;
    for (const char* name : kLive) live.push_back(ReadSaveFile(name));

    Restart();
    for (const char* name : gone) EXPECT_FALSE(Exists(name)) << name;
    for (const char* name : stay) EXPECT_EQ(ReadSaveFile(name), std::string("mine ") + name);
    EXPECT_TRUE(Exists("1_OrSa9.tmp.ors/keep"));
    for (std::size_t i = 0; i < std::size(kLive); ++i) EXPECT_EQ(ReadSaveFile(kLive[i]), live[i]) << kLive[i];
    EXPECT_EQ(ReadSaveFile("1_OrSa2.ors"), noonGame);
    EXPECT_EQ(ReadSaveFile("1_OrSa3.bmp"), "shot 3");
    EXPECT_FALSE(Exists("1_OrSa2.old.ors"));
    EXPECT_FALSE(Exists("1_OrSa3.old.bmp"));
    EXPECT_EQ(Take(), (Lines{"Error 10000: Save file put back from its copy ->  " + Folder() + "1_OrSa2.ors",
                             "Error 10000: Save file put back from its copy ->  " + Folder() + "1_OrSa3.bmp"}));
    EXPECT_EQ(Names(), (Lines{"Morning=1_OrSa1", "Noon=1_OrSa2", "Evening=1_OrSa3"}));
}

TEST_F(SaveLeftovers, AListLostBesideItsCopyIsPutBackAndAListThatCannotBeReadDecidesNothing) {
    ASSERT_TRUE(Save("Morning"));
    const std::string list = ReadSaveFile("user.aba");
    // Without the list the start would make an empty one over every save.
    Remove("user.aba");
    Write("user.old.aba", list);
    Restart();
    EXPECT_EQ(ReadSaveFile("user.aba"), list);
    EXPECT_FALSE(Exists("user.old.aba"));
    EXPECT_EQ(Names(), Lines{"Morning=1_OrSa1"});

    // A damaged list cannot tell whether a lost file's save is still
    // listed: its copy aside stays for the player.
    Write("user.aba", "\x07");
    Write("1_OrSa4.old.ors", "game 4");
    Take();
    Restart();
    EXPECT_EQ(ReadSaveFile("1_OrSa4.old.ors"), "game 4");
    EXPECT_FALSE(Exists("1_OrSa4.ors"));
}

TEST_F(SaveLeftovers, DeletingASlotTakesItsLeftoversAndNoOtherSlots) {
    ASSERT_TRUE(Save("Morning"));
    ASSERT_TRUE(Save("Noon"));
    for (const char* name : {"1_OrSa2.tmp.ors", "1_OrSa2.old.ors", "1_OrSa2.tmp.bmp", "1_OrSa2.old.bmp",
                             "1_OrSa1.old.ors", "notes.tmp.txt"})
        Write(name, "leftover");
    Take();
    ASSERT_TRUE(app->SavGamDel("Noon"));
    for (const char* name : {"1_OrSa2.ors", "1_OrSa2.bmp", "1_OrSa2.tmp.ors", "1_OrSa2.old.ors", "1_OrSa2.tmp.bmp",
                             "1_OrSa2.old.bmp"})
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(Exists("1_OrSa1.ors"));
    EXPECT_TRUE(Exists("1_OrSa1.old.ors"));  // the next start's
    EXPECT_TRUE(Exists("notes.tmp.txt"));
    EXPECT_EQ(Names(), Lines{"Morning=1_OrSa1"});

    // The automatic save's deletion takes its leftovers too.
    Write("SaveGame.old.ors", "leftover");
    Write("SaveGame.tmp.ors", "leftover");
    ASSERT_TRUE(app->SavGamDelAuto());
    EXPECT_FALSE(Exists("SaveGame.ors"));
    EXPECT_FALSE(Exists("SaveGame.old.ors"));
    EXPECT_FALSE(Exists("SaveGame.tmp.ors"));
    EXPECT_EQ(Take(), Lines{});
}
