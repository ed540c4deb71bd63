// The world definition of act 3, one registration call a row in game order:
// its stretches joined once into one table. The objects (A03ObjectRows) join
// between the places and the sounds once the act's places are registered:
// nearly every one of their calls names a close-up or a node.
#include <vector>

#include "content/A03Blocks.h"
#include "content/aDefinitionTables.h"

aDefinitionTable A03DefinitionTable() {
    static const std::vector<aDefinitionRow> rows = [] {
        std::vector<aDefinitionRow> all;
        for (aDefinitionTable part : {A03PlaceRows(), A03SoundAndVariableRows()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return rows;
}
