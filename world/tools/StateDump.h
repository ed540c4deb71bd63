// The state of the game world as one JSON object, written when the program
// ends so that a replayed walkthrough can be checked from outside.
#pragma once

#include <string>

class aApplication;

// The whole text, ending in a line feed; {"application": false} without an
// application.
std::string StateDumpText(aApplication* app);
// Writes the text to a host file; a file that cannot be written gives a
// line in the error log and false.
bool WriteStateDump(const std::string& hostPath, aApplication* app);
