// The world definitions as the game world sees them: one registration for
// the system space and one per act, run once each at start-up in that order.
// content/ fills them, the program hands them to the application, and a test
// can hand over a small world of its own.
#pragma once

#include <array>
#include <functional>

class aApplication;

using aWorldDefinition = std::function<void(aApplication&)>;

struct aWorldDefinitions {
    static constexpr int kActs = 10;

    aWorldDefinition system;
    // acts[n - 1] is act n; an empty entry registers nothing.
    std::array<aWorldDefinition, kActs> acts;
};
