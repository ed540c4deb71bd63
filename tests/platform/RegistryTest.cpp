/*
 * Runs the in-memory and the file-backed registry store through set, get and delete. Names match
 * in any letter case, and a missing value tests false.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include "tests/support/TestPlatform.h"

namespace {
const char* kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
}

TEST(Registry, MemoryStoreIgnoresLetterCase) {
    plat::MemoryRegistry r;
    EXPECT_FALSE(r.GetDword(kKey, "NoDriveTypeAutoRun"));
    EXPECT_TRUE(r.SetDword(kKey, "NoDriveTypeAutoRun", 0x91));
    EXPECT_EQ(r.GetDword("SOFTWARE\\microsoft\\windows\\currentversion\\policies\\explorer", "nodrivetypeautorun"),
              0x91u);
    EXPECT_TRUE(r.DeleteValue(kKey, "NoDriveTypeAutoRun"));
    EXPECT_FALSE(r.GetDword(kKey, "NoDriveTypeAutoRun"));
}

TEST(Registry, FileStoreSurvivesReopening) {
    TestPlatform p;
    std::string path = p.HostPath("config/registry.txt");
    {
        plat::FileRegistry r(path);
        EXPECT_TRUE(r.SetDword(kKey, "NoDriveTypeAutoRun", 0xFFFFFFFFu));
        EXPECT_TRUE(r.SetDword(kKey, "Other", 5));
        EXPECT_TRUE(r.DeleteValue(kKey, "Other"));
    }
    // The first store is gone by now, so both answers can come only from the file: the deletion
    // must have reached it too.
    plat::FileRegistry again(path);
    EXPECT_EQ(again.GetDword(kKey, "NoDriveTypeAutoRun"), 0xFFFFFFFFu);
    EXPECT_FALSE(again.GetDword(kKey, "Other"));
}

TEST(Registry, DamagedFileLinesAreSkipped) {
    TestPlatform p;
    // Only the last line has three tab-separated fields ending in a number; the bad ones before it
    // must not stop it loading.
    p.WriteHostFile("reg.txt", "garbage\nkey\tname\tnot-a-number\nk\tn\t12\n");
    plat::FileRegistry r(p.HostPath("reg.txt"));
    EXPECT_EQ(r.GetDword("K", "N"), 12u);
    EXPECT_FALSE(r.GetDword("key", "name"));
}
