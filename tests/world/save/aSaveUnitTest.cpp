// The files of one save renamed into place together: a rename failing half
// way puts back what it replaced and takes away what was new, and leaves no
// temporary or copy set aside behind.
#include "world/save/aSaveUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPlatform.h"

namespace {

// The test's file layer, but renaming over a path that holds the given text
// fails as a denied rename does.
class RenameFault final : public plat::FileSystem {
public:
    // The inner layer is held by reference and must outlive this object; the failing text is kept
    // as an own copy.
    RenameFault(plat::FileSystem& inner, std::string failing) : inner_(inner), failing_(std::move(failing)) {}
    std::unique_ptr<plat::File> Open(std::string_view path, plat::OpenMode mode) override {
        return inner_.Open(path, mode);
    }
    std::optional<plat::FileStat> Stat(std::string_view path) override { return inner_.Stat(path); }
    bool Delete(std::string_view path) override { return inner_.Delete(path); }
    bool MakeDirs(std::string_view path) override { return inner_.MakeDirs(path); }
    bool Rename(std::string_view from, std::string_view to) override {
        // The empty text has to be ruled out first, because a search for it succeeds in any path
        // and every rename would fail. Only the target is looked at, and game.tmp.ors does not
        // contain "game.ors", so a temporary's own name never triggers the fault.
        if (!failing_.empty() && to.find(failing_) != std::string_view::npos) {
            // The logged line ends in the system's text for this code, "Permission denied", so the
            // code must be set before returning.
            errno = EACCES;
            return false;
        }
        return inner_.Rename(from, to);
    }
    std::vector<std::string> List(std::string_view dir) override { return inner_.List(dir); }
    std::optional<std::string> HostPath(std::string_view path) override { return inner_.HostPath(path); }

private:
    plat::FileSystem& inner_;
    std::string failing_;
};

// Copies the characters alone, without a closing zero.
std::vector<std::uint8_t> UnitFileBytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(aSaveUnit, ARenameFailingHalfWayLeavesThePreviousSaveWhole) {
    // The game and the list replace files that exist, the picture is new.
    const char* failing[] = {"", "game.ors", "shot.bmp", "user.aba"};
    // The empty text is the run without a fault; the others fail the rename onto one of the three
    // files.
    for (const char* fail : failing) {
        SCOPED_TRACE(fail);
        TestPlatform p;
        p.WriteHostFile("DATA/SAVE/game.ors", "old game");
        p.WriteHostFile("DATA/SAVE/user.aba", "old list");
        RenameFault files(*p.files, fail);
        // Copies the current services and swaps only the file layer. The set that was active is
        // kept, to be put back at the end.
        plat::Services services = plat::Current();
        services.files = &files;
        const plat::Services previous = plat::Install(services);
        LogCapture log;
        bool committed = false;
        {
            // The unit lives in a block of its own, so whatever its destructor clears away still
            // goes through the faulty layer.
            aSaveUnit unit;
            ASSERT_TRUE(unit.Write("DATA\\SAVE\\game.ors", UnitFileBytes("new game")));
            ASSERT_TRUE(unit.Write("DATA\\SAVE\\shot.bmp", UnitFileBytes("new shot")));
            ASSERT_TRUE(unit.Write("DATA\\SAVE\\user.aba", UnitFileBytes("new list")));
            committed = unit.Commit();
        }
        // Must come before the end of this pass: the installed services hold a pointer to the
        // local file layer, which is about to be destroyed.
        plat::Install(previous);
        const bool whole = fail[0] == 0;
        EXPECT_EQ(committed, whole);
        EXPECT_EQ(p.ReadHostFile("DATA/SAVE/game.ors"), whole ? "new game" : "old game");
        EXPECT_EQ(p.ReadHostFile("DATA/SAVE/user.aba"), whole ? "new list" : "old list");
        // There was no picture before, so putting things back means that it is gone, not that it
        // is restored.
        EXPECT_EQ(std::filesystem::exists(p.HostPath("DATA/SAVE/shot.bmp")), whole);
        // The whole folder is compared, which also catches leftovers under names the test does not
        // know. It is sorted because a directory is walked in no fixed order.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(p.HostPath("DATA/SAVE")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, whole ? (std::vector<std::string>{"game.ors", "shot.bmp", "user.aba"})
                               : (std::vector<std::string>{"game.ors", "user.aba"}));
        const std::vector<std::string> want =
            whole ? std::vector<std::string>{}
                  : std::vector<std::string>{"Error 10000: Can not write save file ->  DATA\\SAVE\\" + std::string(fail) +
                                             " -> Permission denied"};
        EXPECT_EQ(log.Lines(), want);
    }
}

TEST(aSaveUnit, AUnitNotCommittedRemovesItsTemporaries) {
    TestPlatform p;
    p.WriteHostFile("DATA/SAVE/game.ors", "old game");
    {
        // The temporary keeps the extension last, game.tmp.ors for game.ors, and is on disk as
        // soon as Write returns. Leaving the block without Commit is what removes it.
        aSaveUnit unit;
        ASSERT_TRUE(unit.Write("DATA\\SAVE\\game.ors", UnitFileBytes("new game")));
        EXPECT_TRUE(std::filesystem::exists(p.HostPath("DATA/SAVE/game.tmp.ors")));
    }
    EXPECT_FALSE(std::filesystem::exists(p.HostPath("DATA/SAVE/game.tmp.ors")));
    EXPECT_EQ(p.ReadHostFile("DATA/SAVE/game.ors"), "old game");
}
