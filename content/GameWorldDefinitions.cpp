#include "content/GameWorldDefinitions.h"

// No space has its definition yet: every entry registers nothing.
const aWorldDefinitions& GameWorldDefinitions() {
    static const aWorldDefinitions definitions{};
    return definitions;
}
