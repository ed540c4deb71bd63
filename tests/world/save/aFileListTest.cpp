// The saved-game list user.aba: its bytes after each change against
// hand-assembled files, damaged files, a write that fails, the list
// operations' lines, listing into a list view, the paths with doubled
// separators and the list made at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ListTestWorld.h"
#include "world/app/aApplication.h"
#include "world/model/aObject.h"
#include "world/save/aFileList.h"
#include "world/screens/aVisualObjectList.h"

namespace L = ListTestWorld;
using Lines = std::vector<std::string>;

namespace {

// Little-endian 32-bit value.
std::string U32(std::uint32_t v) {
    // Writes the lowest byte first by shifting, so the expected files come out the same whatever
    // the host's byte order: U32(3) is 03 00 00 00. The top byte needs no mask because the shift
    // of an unsigned 32-bit value leaves only eight bits.
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}
// A text as the list stores it: length with the zero, the bytes, the zero.
std::string Text(const std::string& s) { return U32(static_cast<std::uint32_t>(s.size() + 1)) + s + '\0'; }
// A record is three texts back to back with no length of its own, so a reader finds the next
// record only by walking all three. Record("k", "t", "c") is three times 4 + 2 bytes, 18 in all.
std::string Record(const std::string& key, const std::string& text, const std::string& com) {
    return Text(key) + Text(text) + Text(com);
}

class FileList : public ListWorld {
protected:
    std::string UserAba() const { return ReadSaveFile("user.aba"); }
    // The separator added here follows one that the install path already ends in. The doubled
    // separator is wanted: the logged lines carry the path in just this form and are compared as
    // whole strings.
    std::string PathOf(const char* name) { return app->GetInstallPath() + "\\data\\Save\\" + name; }
};

}  // namespace

TEST_F(FileList, StartUpMadeAnEmptyListAndNeverReplacesOne) {
    // The fixture has already started the application once, so the four zero bytes of an empty
    // count were written by that start.
    EXPECT_EQ(UserAba(), U32(0));
    // A damaged list stays as it is at the next start.
    WriteUserAba("\x01\x02");
    // The old application is destroyed before the next one is built. Assigning the new one
    // directly would construct it while the old one still exists.
    app.reset();
    app = std::make_unique<aApplication>();
    errors.Clear();
    ASSERT_TRUE(app->Init(p.window));
    EXPECT_EQ(UserAba(), "\x01\x02");
    // The two bytes are too short even for the count, yet nothing is logged: the start leaves an
    // existing list alone without complaining about its contents.
    EXPECT_EQ(Take(), Lines{});

    // Without the save folder at all, the folder is made with the list, in
    // the case the game names it.
    std::filesystem::remove_all(p.HostPath("DATA/SAVE"));
    app.reset();
    app = std::make_unique<aApplication>();
    ASSERT_TRUE(app->Init(p.window));
    EXPECT_EQ(p.ReadHostFile("DATA/Save/user.aba"), U32(0));
}

TEST_F(FileList, AReadOnlyInstallStartsWithOneLine) {
    std::filesystem::remove(p.HostPath("DATA/SAVE/user.aba"));
    // The fault matches any path that contains the name, so it also denies the temporary
    // user.aba.tmp that a save writes first. The list was removed above, which forces the start to
    // try to make one.
    p.files->Add({.pathContains = "user.aba", .denyWrite = true});
    app.reset();
    app = std::make_unique<aApplication>();
    errors.Clear();
    ASSERT_TRUE(app->Init(p.window));
    // Init still succeeds, so a list that can't be made costs one line and not the start. The line
    // names user.aba itself, not the temporary.
    EXPECT_EQ(Take(), Lines{"Error 10000: aFileList::Save - Can not Open file " + PathOf("user.aba")});
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/user.aba")));
}

TEST_F(FileList, EachChangeWritesTheWholeListAsAssembledByHand) {
    ASSERT_TRUE(app->FilLisAdd("user.aba", "first", "First", "1_OrSa1"));
    // The leading separator must lead to the same file: the bytes below hold both records under
    // one count.
    ASSERT_TRUE(app->FilLisAdd("\\user.aba", "(QuickSave)", "(QuickSave)", "QuickSave"));
    EXPECT_EQ(UserAba(),
              U32(2) + Record("first", "First", "1_OrSa1") + Record("(QuickSave)", "(QuickSave)", "QuickSave"));
    // Replacing keeps the record's place.
    ASSERT_TRUE(app->FilLisRep("user.aba", "first", "again", "Again", "1_OrSa1"));
    // The count stays 2 and "(QuickSave)" stays second. A replacement that removed the record and
    // appended the new one would swap the two.
    EXPECT_EQ(UserAba(),
              U32(2) + Record("again", "Again", "1_OrSa1") + Record("(QuickSave)", "(QuickSave)", "QuickSave"));
    ASSERT_TRUE(app->FilLisRem("user.aba", "again"));
    EXPECT_EQ(UserAba(), U32(1) + Record("(QuickSave)", "(QuickSave)", "QuickSave"));
    // An empty text is a length of one and its zero.
    ASSERT_TRUE(app->FilLisAdd("user.aba", "", "", ""));
    // The length 5 has to be given because the literal contains zeros; without it the string would
    // end after the first byte. Three such texts make the empty record, 15 bytes.
    const std::string empty("\x01\0\0\0\0", 5);
    EXPECT_EQ(UserAba(), U32(2) + Record("(QuickSave)", "(QuickSave)", "QuickSave") + empty + empty + empty);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(FileList, RecordsInMemory) {
    // Works on a list that is named but never loaded or saved. The keys run a, b, a after the
    // adds, then a, c, b, a after the insert at 1, and a, c, b, a, d, e at the end.
    aFileList list;
    list.SetName("user.aba");
    ASSERT_TRUE(list.Add("a", "A", "1"));
    ASSERT_TRUE(list.Add("b", "B", "2"));
    ASSERT_TRUE(list.Add("a", "A2", "3"));
    ASSERT_TRUE(list.InsertAt("c", "C", "4", 1));
    ASSERT_TRUE(list.InsertAt("d", "D", "5", 4));   // the count: appended
    ASSERT_TRUE(list.InsertAt("e", "E", "6", -1));  // appended
    // The search compares keys with exact case and stops at the first match. "A" is the first
    // record's text, not a key, so it finds nothing.
    EXPECT_EQ(list.FindCom("a"), "1");
    EXPECT_EQ(list.FindCom("A"), "");
    // A key listed twice loses its first record only.
    EXPECT_EQ(list.Remove("a"), 0);
    // With the first "a" gone the search reaches the second one, whose value is "3". The order
    // left is c, b, a, d, e.
    EXPECT_EQ(list.FindCom("a"), "3");
    EXPECT_EQ(list.Remove("zzz"), -1);
    const Lines texts = {list.GetText(0), list.GetText(1), list.GetText(2), list.GetText(3), list.GetText(4)};
    EXPECT_EQ(texts, (Lines{"C", "B", "A2", "D", "E"}));
    // Five records remain, so 5 is the first index past the end. Indexes out of range on either
    // side give an empty string instead of reading outside the list.
    for (std::int32_t index : {-1, 5, 1 << 30}) {
        EXPECT_EQ(list.GetText(index), "") << index;
        EXPECT_EQ(list.GetCom(index), "") << index;
    }
}

TEST_F(FileList, DamagedFilesFailWithTheirLineAndAreNeverRewritten) {
    const std::string good = Record("k", "t", "c");
    // The field records is the count left in memory after the load. A load that fails part way
    // keeps the records it had already read, so it can be above zero although loads is false.
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        std::int32_t records;
        std::string line;  // after "Error 10000: "
    };
    const std::string path = PathOf("user.aba");
    // The count is read as signed, so 0xFFFFFFFF is -1 and loads as an empty list. With a count of
    // 3 and two records, records 0 and 1 are kept and the line names record 2. A text length
    // includes its zero, so 0 is damage, while a length of 1 whose byte is not zero still loads.
    // Bytes after the last counted record are ignored.
    const Case cases[] = {
        {"negative count", U32(0xFFFFFFFF) + good, true, 0, ""},
        {"empty file", "", false, 0, "aFileList::Load - Can not Read NOR " + path},
        {"three bytes", std::string("\x01\0\0", 3), false, 0, "aFileList::Load - Can not Read NOR " + path},
        {"a count past the records", U32(3) + good + good, false, 2, "aFileList::Load - Can not Read Record 2"},
        {"a huge count", U32(0x7FFFFFFF) + good, false, 1, "aFileList::Load - Can not Read Record 1"},
        {"a zero length", U32(2) + good + Text("k") + U32(0) + Text("c"), false, 1,
         "aFileList::Load - Can not Read Record 1"},
        {"a length past the end", U32(1) + Text("k") + Text("t") + U32(9) + "c", false, 0,
         "aFileList::Load - Can not Read Record 0"},
        {"a huge length", U32(1) + U32(0xFFFFFFF0) + "k", false, 0, "aFileList::Load - Can not Read Record 0"},
        {"a text without its zero", U32(1) + Text("k") + Text("t") + U32(1) + "c", true, 1, ""},
        {"bytes after the records", U32(1) + good + "junk", true, 1, ""},
    };
    for (const Case& c : cases) {
        WriteUserAba(c.bytes);
        aFileList list;
        EXPECT_EQ(list.Init("user.aba"), c.loads) << c.what;
        EXPECT_EQ(list.Count(), c.records) << c.what;
        const Lines lines = Take();
        EXPECT_EQ(lines, c.line.empty() ? Lines{} : Lines{"Error 10000: " + c.line}) << c.what;
        // The cases that load stop here, because an add to a readable list would rightly rewrite
        // the file.
        if (c.loads) continue;
        // No operation writes over a damaged list.
        EXPECT_FALSE(app->FilLisAdd("user.aba", "n", "n", "1_OrSa1")) << c.what;
        EXPECT_FALSE(app->FilLisRem("user.aba", "k")) << c.what;
        EXPECT_EQ(ReadSaveFile("user.aba"), c.bytes) << c.what;
        // Drops the lines of the two refused operations, or the next case would find them in front
        // of its own.
        Take();
    }
}

TEST_F(FileList, AWriteThatFailsKeepsTheOldListWhole) {
    ASSERT_TRUE(app->FilLisAdd("user.aba", "first", "First", "1_OrSa1"));
    const std::string before = UserAba();
    struct Case {
        plat::FileFault fault;
        std::string line;
    };
    // The new list goes to user.aba.tmp, and the fault offsets count into it. The count takes
    // bytes 0 to 3, record 0 takes 10 + 10 + 12 = 32 bytes, 4 to 35, and record 1 starts at 36. So
    // a fault at 0 hits the count, at 10 record 0 and at 40 record 1.
    const std::string path = PathOf("user.aba");
    const Case cases[] = {
        {{.pathContains = "user.aba.tmp", .writeErrorAt = 0}, "aFileList::Save - Can not Write NOR " + path},
        {{.pathContains = "user.aba.tmp", .shortWriteAt = 10}, "aFileList::Save - Can not Write Record 0"},
        {{.pathContains = "user.aba.tmp", .writeErrorAt = 40}, "aFileList::Save - Can not Write Record 1"},
        {{.pathContains = "user.aba.tmp", .denyWrite = true}, "aFileList::Save - Can not Open file " + path},
    };
    for (const Case& c : cases) {
        // Removes the fault of the case before, so that each save meets one fault only.
        p.files->Clear();
        p.files->Add(c.fault);
        EXPECT_FALSE(app->FilLisAdd("user.aba", "second", "Second", "1_OrSa2")) << c.line;
        // Two lines come from one failure: the list names the step that failed, then the
        // application names the key it could not add.
        EXPECT_EQ(Take(), (Lines{"Error 10000: " + c.line, "Error 10000: Can not Save -> File List Save ->  second"}));
        EXPECT_EQ(UserAba(), before) << c.line;
        EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/user.aba.tmp"))) << c.line;
    }
}

TEST_F(FileList, OperationsOnAMissingListLogTheirLines) {
    std::filesystem::remove(p.HostPath("DATA/SAVE/user.aba"));
    // Each operation loads the list first, so this line comes before the operation's own line
    // every time.
    const std::string open = "Error 10000: aFileList::Load - Can not Open file " + PathOf("user.aba");
    EXPECT_FALSE(app->FilLisAdd("user.aba", "n", "n", "c"));
    EXPECT_FALSE(app->FilLisRep("user.aba", "old", "n", "n", "c"));
    EXPECT_FALSE(app->FilLisRem("user.aba", "n"));
    EXPECT_FALSE(app->FilLisLoa("user.aba", L::kSaveList, L::kSaveScreen, ""));
    EXPECT_EQ(app->FilLisGetCom("user.aba", "n"), "");
    // On a failed load the replace names the new key "n", not "old". The listing and the lookup
    // name the list file instead of a key.
    EXPECT_EQ(Take(), (Lines{
                          open, "Error 10000: Can not Save -> File List Init ->  n",
                          open, "Error 10000: FilLisRep -> File List Init ->  n",
                          open, "Error 10000: FilLisRem -> File List Init ->  n",
                          open, "Error 10000: FilLisLoa -> File List Init ->  user.aba",
                          open, "Error 10000: FilLisGetCom -> File List Init ->  user.aba",
                      }));
    // A valid empty list lets the load succeed, so the failure moves on to finding the record. Now
    // the replace names the old key, the one it looked for.
    WriteUserAba(U32(0));
    EXPECT_FALSE(app->FilLisRep("user.aba", "old", "n", "n", "c"));
    EXPECT_FALSE(app->FilLisRem("user.aba", "n"));
    EXPECT_EQ(Take(), (Lines{"Error 10000: FilLisRep -> File List Remove ->  old",
                             "Error 10000: FilLisRem -> File List Remove ->  n"}));
}

TEST_F(FileList, ListingTakesEveryRecordOrThoseOfThePrefixUnderTheirIndex) {
    WriteUserAba(U32(3) + Record("one", "One", "1_OrSa1") + Record("(QuickSave)", "(QuickSave)", "QuickSave") +
                 Record("two", "Two#x", "1_OrSa2"));
    aVisualObjectList* list = List();
    ASSERT_TRUE(app->FilLisLoa("user.aba", L::kSaveList, L::kSaveScreen, "1_"));
    ASSERT_EQ(list->GetItemCount(), 2);
    // An id is 2000000 plus the record's index in the file, not its place in the view. The prefix
    // leaves out record 1, so 2000001 is never made, and the last record of the file is listed
    // first.
    EXPECT_EQ(list->GetItem(0)->Id(), 2000002u);
    EXPECT_EQ(list->GetItem(1)->Id(), 2000000u);
    EXPECT_EQ(std::string(list->GetItem(0)->GetName()), "Two#x");
    EXPECT_EQ(std::string(list->GetItem(0)->GetIcon()), "1_OrSa2");
    EXPECT_EQ(app->GetObj(2000001), nullptr);
    // Empties the view, so the count of 3 below comes from the second listing alone.
    list->RemAll(1);

    ASSERT_TRUE(app->FilLisLoa("user.aba", L::kSaveList, L::kSaveScreen, ""));
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(std::string(app->GetObj(2000001)->GetName()), "(QuickSave)");
    // The lookup goes by the key "two"; the shown text "Two#x" differs from it and finds nothing.
    EXPECT_EQ(app->FilLisGetCom("user.aba", "two"), "1_OrSa2");
    EXPECT_EQ(app->FilLisGetCom("user.aba", "Two#x"), "");
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(FileList, DoubledSeparatorsReachTheSameFiles) {
    // One record of three empty texts: an empty file name is no path, so the record is kept and
    // counted.
    WriteUserAba(U32(1) + Record("", "", ""));
    // "%s\data\Save\%s" with "\user.aba": the install path already ends in
    // a separator.
    aFileList list;
    ASSERT_TRUE(list.Init("\\user.aba"));
    EXPECT_EQ(list.Count(), 1);
    // "%sData\Save\%s\%s.ors" with the empty user directory.
    p.WriteHostFile("DATA/SAVE/1_OrSa1.ors", "x");
    EXPECT_TRUE(plat::Files().Exists(app->GetInstallPath() + "Data\\Save\\" + "" + "\\" + "1_OrSa1.ors"));
    // "%s\%s%d%s" of the file numbering, over "%sdata\Save\".
    EXPECT_EQ(app->FindTempFileName((app->GetInstallPath() + "data\\Save\\").c_str(), "1_OrSa", ".ors"), 2);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(FileList, ARecordWhoseFileNameIsAPathIsSkippedAndNothingOutsideTheSaveFolderIsTouched) {
    // A list passed on by another player: besides a good record, file
    // names that climb out, name a folder or a drive, and a user directory
    // (the record of the empty user name) that climbs out.
    const char* bad[] = {"..\\..\\victim", "../victim", "sub\\victim", "sub/victim", "C:victim", ".."};
    // The count of 8 covers the good record, the six bad ones and the one with the empty key. It
    // has to include the records that will be skipped, since the reader walks them all.
    std::string bytes = U32(8) + Record("Good", "Good", "1_OrSa1");
    for (int i = 0; i < 6; ++i) bytes += Record("Bad" + std::to_string(i), "Bad", bad[i]);
    bytes += Record("", "", "..");
    WriteUserAba(bytes);
    // From the save folder "../victim" leads to DATA and "..\..\victim" to the install root, so
    // both places get files under the two extensions used for saves.
    p.WriteHostFile("victim.ors", "theirs");
    p.WriteHostFile("victim.bmp", "theirs");
    p.WriteHostFile("DATA/victim.ors", "theirs");
    p.WriteHostFile("DATA/victim.bmp", "theirs");

    aFileList list;
    ASSERT_TRUE(list.Init("user.aba"));
    // Skipping a record doesn't fail the load: the list opens with the good record only.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetCom(0), "1_OrSa1");
    Lines expected;
    // One line is expected for each skipped record, in file order.
    for (int i = 0; i < 6; ++i)
        expected.push_back(std::string("Error 10000: aFileList::Load - Skipped record, its file name is a path -> ") +
                           bad[i]);
    expected.push_back("Error 10000: aFileList::Load - Skipped record, its file name is a path -> ..");
    EXPECT_EQ(Take(), expected);

    // Listed, deleted, loaded: the skipped records are no saves.
    ASSERT_TRUE(app->FilLisLoa("user.aba", L::kSaveList, L::kSaveScreen, ""));
    EXPECT_EQ(List()->GetItemCount(), 1);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(app->SavGamDel(("Bad" + std::to_string(i)).c_str()));
    // The two separators in a row show an empty user directory between them. Had the record with
    // the empty key been kept, its ".." would stand there.
    EXPECT_EQ(app->GetSavePath("Good"), app->GetInstallPath() + "DATA\\SAVE\\\\Good.ors");
    EXPECT_EQ(app->FilLisGetCom("user.aba", "Bad0"), "");
    for (const char* f : {"victim.ors", "victim.bmp", "DATA/victim.ors", "DATA/victim.bmp"})
        EXPECT_EQ(p.ReadHostFile(f), "theirs") << f;
}
