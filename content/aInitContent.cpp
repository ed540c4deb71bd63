// The eleven world definitions: each runs its space's table.
#include "content/aDefinitionTables.h"
#include "world/app/aApplication.h"
#include "world/tools/aTrace.h"

namespace {

// The name goes to the trace before the rows run, so it is already noted when a row fails, and a
// game without a trace skips that step. The table is held by value in the parameter, which keeps
// it alive until RunDefinition has returned.
bool Run(aApplication& app, const char* name, aDefinitionTable table) {
    if (aTrace* t = app.GetTrace()) t->Call(name);
    return app.RunDefinition(table.data(), table.size());
}

}  // namespace

// The name passed here is only for the trace and does not select the table, so name and table
// function must be kept in step by hand in each of these definitions.
bool aApplication::SysInitContent() { return Run(*this, "SysInitContent", SysDefinitionTable()); }
bool aApplication::A01InitContent() { return Run(*this, "A01InitContent", A01DefinitionTable()); }
bool aApplication::A02InitContent() { return Run(*this, "A02InitContent", A02DefinitionTable()); }
bool aApplication::A03InitContent() { return Run(*this, "A03InitContent", A03DefinitionTable()); }
bool aApplication::A04InitContent() { return Run(*this, "A04InitContent", A04DefinitionTable()); }
bool aApplication::A05InitContent() { return Run(*this, "A05InitContent", A05DefinitionTable()); }
bool aApplication::A06InitContent() { return Run(*this, "A06InitContent", A06DefinitionTable()); }
bool aApplication::A07InitContent() { return Run(*this, "A07InitContent", A07DefinitionTable()); }
bool aApplication::A08InitContent() { return Run(*this, "A08InitContent", A08DefinitionTable()); }
bool aApplication::A09InitContent() { return Run(*this, "A09InitContent", A09DefinitionTable()); }
bool aApplication::A10InitContent() { return Run(*this, "A10InitContent", A10DefinitionTable()); }
