#include "engine/shell/AutorunPolicy.h"

#include <optional>

std::uint32_t SwitchAutorunOff(plat::Registry& registry) {
    const std::optional<std::uint32_t> current = registry.GetDword(kAutorunKey, kAutorunValue);
    const std::optional<std::uint32_t> kept = registry.GetDword(kAutorunKeptKey, kAutorunKeptValue);
    if (!current) {
        // Whatever a lost run kept, the value is gone since: it is created
        // with the default at the end, as for a player who never had one.
        if (kept) registry.DeleteValue(kAutorunKeptKey, kAutorunKeptValue);
        return kAutorunDefault;
    }
    // A kept value is the player's only while the policy still reads as the
    // lost run left it; a value set since is the player's new choice.
    const std::uint32_t player = kept && *current == kAutorunOff ? *kept : *current;
    // Kept before the switch, so that no moment of the run loses it.
    registry.SetDword(kAutorunKeptKey, kAutorunKeptValue, player);
    registry.SetDword(kAutorunKey, kAutorunValue, kAutorunOff);
    return player;
}

void RestoreAutorun(plat::Registry& registry, std::uint32_t value) {
    // Restored before the kept copy goes: a kill between the two leaves a
    // policy that no longer reads 255, which the next start takes as it is.
    registry.SetDword(kAutorunKey, kAutorunValue, value);
    registry.DeleteValue(kAutorunKeptKey, kAutorunKeptValue);
}
