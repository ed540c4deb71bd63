// The world definition of act 3, one registration call a row in game order:
// its three stretches joined once into one table.
#include <vector>

#include "content/A03Blocks.h"
#include "content/aDefinitionTables.h"

aDefinitionTable A03DefinitionTable() {
    static const std::vector<aDefinitionRow> rows = [] {
        std::vector<aDefinitionRow> all;
        for (aDefinitionTable part : {A03PlaceRows(), A03ObjectRows(), A03SoundAndVariableRows()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return rows;
}
