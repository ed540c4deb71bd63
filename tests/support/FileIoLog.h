// The lines the file layer logs while it retries a read that comes up short:
// three attempts, then the caller's own failure.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> TryingLines() {
    return {"Error 5: aFileIo::Read -> Trying:  1", "Error 5: aFileIo::Read -> Trying:  2",
            "Error 5: aFileIo::Read -> Trying:  3"};
}
