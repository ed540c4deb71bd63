// The line that counts a long write up on a terminal, and stays silent
// elsewhere.
#include "tools/lib/ProgressLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

TEST(ProgressLine, RewritesItsLineOnATerminalAndWritesNothingElsewhere) {
    for (const bool terminal : {true, false}) {
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        ASSERT_NE(out, nullptr);
        {
            ProgressLine line(out, terminal);
            line.Show("9 of 12 files");
            line.Show("9 of 12 files");  // the same text is not written again
            line.Show("10 of 12 files");
            line.Show("1 of 2");  // shorter: blanks cover the rest
            line.Clear();
            line.Clear();  // nothing shown: nothing to blank
        }
        std::fclose(out);
        const std::string written(buffer, size);
        std::free(buffer);
        EXPECT_EQ(written, terminal ? "\r9 of 12 files\r10 of 12 files\r1 of 2        \r      \r" : "") << terminal;
    }
}
