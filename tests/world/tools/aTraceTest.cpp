// The call trace's lines: each argument kind written as a reader of the
// trace expects it, in call order.
#include <gtest/gtest.h>

#include <string>

#include "world/tools/aTrace.h"

// Records calls with arguments of mixed types and compares all the lines at once, so the form of
// each line and the order of calls both count. Record adds the result after an arrow, Call leaves
// it out and Note keeps its text as given.
TEST(aTrace, EachArgumentKindIsWrittenInItsOwnForm) {
    aTrace trace;
    const char* none = nullptr;
    // A byte must come out as the number 1, unlike a plain char, which is written in quotes.
    const std::uint8_t active = 1;
    trace.Record("ObjPreAddAniToPuz", true, 41000, -3, "a04s01n05pd01s02", 12.5F, 16u, active);
    trace.Record("VarGetWord", std::int16_t{-7}, 40003);
    trace.Record("Named", false, std::string("x y"), none, 'f', 87.0, 0.3F);
    trace.Call("ReadSource", 'e');
    trace.Call("NoArguments");
    trace.Note("free text");
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "ObjPreAddAniToPuz(41000, -3, \"a04s01n05pd01s02\", 12.5, 16, 1) -> 1",
                                 "VarGetWord(40003) -> -7",
                                 "Named(\"x y\", null, 'f', 87, 0.3) -> 0",
                                 "ReadSource('e')",
                                 "NoArguments()",
                                 "free text",
                             }));
    trace.Clear();
    EXPECT_TRUE(trace.Lines().empty());
}
