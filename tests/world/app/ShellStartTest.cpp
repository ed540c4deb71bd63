// The application as the shell builds it on its first timer, on the
// headless platform: a good tree starts, a bad one is dropped cleanly.
#include <gtest/gtest.h>

#include "engine/shell/Shell.h"
#include "tests/world/app/AppFixture.h"

namespace {

class ShellStart : public AppFixture {
protected:
    ShellStart() {
        app.reset();
        ResetShell();
    }
    ~ShellStart() override { ResetShell(); }

    // Runs the program past its start timer; counts the applications made
    // and the ones still there when the run ends.
    int Run() {
        ShellOptions o;
        o.runMs = 3500;
        o.makeApplication = [this] {
            ++built;
            return std::unique_ptr<aShellClient>(new aApplication);
        };
        errors.Clear();
        const int code = WinMain(o);
        return code;
    }
    int built = 0;
};

}  // namespace

TEST_F(ShellStart, AGoodTreeStartsAndIsTornDownAtExit) {
    world.WriteGood();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(GetApplication(), nullptr);
}

// A game that cannot be built ends the program as a failed start.
TEST_F(ShellStart, AFailedStartEndsTheProgram) {
    world.WriteGood();
    world.WriteFlIni("1\nLANGUAGE: XX\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aLanguageHandler::SetActLanguage -> Name does not exist ->  XX",
                                     "Error 10000: aApplication::Init -> Can not Set Language ->  XX"}));
    EXPECT_EQ(GetApplication(), nullptr);
}
