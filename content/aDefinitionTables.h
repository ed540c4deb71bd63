// The world definitions' tables, one per space: the system space's and one
// per act, each in its own file (content/SysDefinition.cpp,
// content/A01Definition.cpp, ...). Row format: content/aDefinitionRow.h.
#pragma once

#include "content/aDefinitionRow.h"

aDefinitionTable SysDefinitionTable();
aDefinitionTable A01DefinitionTable();
aDefinitionTable A02DefinitionTable();
aDefinitionTable A03DefinitionTable();
aDefinitionTable A04DefinitionTable();
aDefinitionTable A05DefinitionTable();
aDefinitionTable A06DefinitionTable();
aDefinitionTable A07DefinitionTable();
aDefinitionTable A08DefinitionTable();
aDefinitionTable A09DefinitionTable();
aDefinitionTable A10DefinitionTable();
