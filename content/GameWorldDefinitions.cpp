/*
 * Gathers the member-function pointers that define the system space and the ten acts into one
 * table, with act n at position n - 1 of its list.
 */
#include "content/GameWorldDefinitions.h"

#include "world/app/aApplication.h"

const aWorldDefinitions& GameWorldDefinitions() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const aWorldDefinitions definitions{
        .system = &aApplication::SysInitContent,
        .acts = {&aApplication::A01InitContent, &aApplication::A02InitContent, &aApplication::A03InitContent,
                 &aApplication::A04InitContent, &aApplication::A05InitContent, &aApplication::A06InitContent,
                 &aApplication::A07InitContent, &aApplication::A08InitContent, &aApplication::A09InitContent,
                 &aApplication::A10InitContent},
    };
    return definitions;
}
