/*
 * Runs each listed episode's start points on a fresh world and prints how many lines each logs,
 * for reading, with no expectations.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "scripts/StartPointOps.h"
#include "tests/support/StartPointInstall.h"

class Explore : public StartPointInstall {};

TEST_F(Explore, All) {
    Start();
    for (std::int32_t e : {12, 2, 3, 4, 5, 6}) {
        for (const aStartPointEntry& sp : StartPointTable(e)) {
            Fresh();
            app->LoadSave(e, sp.index);
            auto lines = Take();
            std::cout << "== (" << e << ", " << sp.index << ") " << lines.size() << "\n";
            // Episode 12 fails e <= 2, so only episode 2 and (3, 1) print their lines.
            if (e <= 2 || (e == 3 && sp.index == 1))
                for (auto& l : lines) std::cout << "   " << l << "\n";
        }
    }
}
