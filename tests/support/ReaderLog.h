// The lines an image-file reader logged, without those of the file layer
// beneath it (retries, reads past the end, failed opens), which have tests of
// their own.
#pragma once

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

inline std::vector<std::string> ReaderLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& l : log.Lines()) {
        if (l.rfind("Error 5: aFileIo::", 0) == 0 || l.rfind("Error 0: aFileIo::", 0) == 0 ||
            l.rfind("Error 0: readpos=", 0) == 0 || l.rfind("Error 3: ", 0) == 0)
            continue;
        out.push_back(l);
    }
    return out;
}
