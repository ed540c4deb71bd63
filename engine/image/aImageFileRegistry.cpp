/*
 * Keeps one load and save pair per image-file kind in a fixed array; Set ignores a kind out of
 * range, and Get answers it with an empty Entry.
 */
#include "engine/image/aImageFileRegistry.h"

namespace aImageFileRegistry {

namespace {

// A function-local static is built on first use, so registration during static initialisation
// works too.
Entry (&Table())[static_cast<int>(aImageFileKind::Count)] {
    static Entry table[static_cast<int>(aImageFileKind::Count)];
    return table;
}

bool Valid(aImageFileKind kind) { return static_cast<int>(kind) < static_cast<int>(aImageFileKind::Count); }

}  // namespace

void Set(aImageFileKind kind, Entry entry) {
    if (Valid(kind)) Table()[static_cast<int>(kind)] = entry;
}

Entry Get(aImageFileKind kind) { return Valid(kind) ? Table()[static_cast<int>(kind)] : Entry{}; }

void Clear() {
    for (Entry& e : Table()) e = Entry{};
}

}  // namespace aImageFileRegistry
