#include "tests/support/SystemTestDefinition.h"

#include "world/app/aApplication.h"

namespace SystemTestDefinition {

void Define(aApplication& app) {
    app.SetSpaceSoft(100);
    app.AddPuz(kOverlay);
    app.VisAddBoxToPuz(kKeywordBox, kOverlay, " ", static_cast<std::uint8_t>(app.GetReadSource()));
    app.VarDefByte(99901, 0);
}

aWorldDefinitions Definitions() {
    aWorldDefinitions d;
    d.system = Define;
    return d;
}

}  // namespace SystemTestDefinition
