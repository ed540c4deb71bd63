// The autorun policy's switch and restore, and what a run that never
// reached its end leaves to the next start.
#include "engine/shell/AutorunPolicy.h"

#include <gtest/gtest.h>

#include <optional>

TEST(AutorunPolicy, TheNextStartRestoresThePlayersValueAfterALostRun) {
    using Value = std::optional<std::uint32_t>;
    const struct {
        const char* what;
        Value policy, kept;        // at start
        std::uint32_t restored;    // what the end puts back
        Value policyDuring, keptDuring;
    } cases[] = {
        {"no value", std::nullopt, std::nullopt, 149, std::nullopt, std::nullopt},
        {"the player's value", 145, std::nullopt, 145, 255, 145},
        {"the player's own 255", 255, std::nullopt, 255, 255, 255},
        {"after a killed run", 255, 145, 145, 255, 145},
        {"after a run killed between its two writes at start", 145, 145, 145, 255, 145},
        {"a value set since the lost run", 100, 145, 100, 255, 100},
        {"the value removed since the lost run", std::nullopt, 145, 149, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::MemoryRegistry registry;
        if (c.policy) registry.SetDword(kAutorunKey, kAutorunValue, *c.policy);
        if (c.kept) registry.SetDword(kAutorunKeptKey, kAutorunKeptValue, *c.kept);
        const std::uint32_t restored = SwitchAutorunOff(registry);
        EXPECT_EQ(restored, c.restored);
        EXPECT_EQ(registry.GetDword(kAutorunKey, kAutorunValue), c.policyDuring);
        EXPECT_EQ(registry.GetDword(kAutorunKeptKey, kAutorunKeptValue), c.keptDuring);
        // A run killed now: the next start finds the same value to restore.
        plat::MemoryRegistry afterKill;
        if (c.policyDuring) afterKill.SetDword(kAutorunKey, kAutorunValue, *c.policyDuring);
        if (c.keptDuring) afterKill.SetDword(kAutorunKeptKey, kAutorunKeptValue, *c.keptDuring);
        EXPECT_EQ(SwitchAutorunOff(afterKill), c.restored);
        RestoreAutorun(registry, restored);
        EXPECT_EQ(registry.GetDword(kAutorunKey, kAutorunValue), c.restored);
        EXPECT_FALSE(registry.GetDword(kAutorunKeptKey, kAutorunKeptValue));
    }
}
