/*
 * Finds each row's sound by its id and compares the sound's fields with the row.
 */
#include "tests/support/ExpectedSounds.h"

#include <gtest/gtest.h>

#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"

void ExpectSoundSettings(std::span<const ExpectedSound> expected) {
    for (const ExpectedSound& e : expected) {
        SCOPED_TRACE(e.id);
        CNoice* sound = NoiceIdFind(e.id);
        // A failed ASSERT leaves the whole function, so later rows go unchecked; a failed EXPECT
        // lets the loop go on.
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->kind, e.kind);
        EXPECT_EQ(sound->loadFrom, e.loadFrom);
        const auto* streamed = dynamic_cast<CNoiceS*>(sound);
        ASSERT_NE(streamed, nullptr);
        EXPECT_EQ(streamed->Chunk(), e.chunk);
        EXPECT_STREQ(sound->name, e.name);
        if (e.volume >= 0) EXPECT_EQ(sound->volume, e.volume);
    }
}
