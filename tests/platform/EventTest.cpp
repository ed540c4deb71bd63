#include "platform/Event.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Event, AutoResetConsumesTheSignal) {
    plat::Event e;
    EXPECT_FALSE(e.Wait(0));
    e.Set();
    EXPECT_TRUE(e.Wait(0));
    EXPECT_FALSE(e.Wait(0));
    e.Set();
    e.Reset();
    EXPECT_FALSE(e.Wait(0));
}

TEST(Event, WaitAnyGivesTheFirstSignalledAndTimesOut) {
    plat::Event a, b, c;
    plat::Event* all[] = {&a, &b, &c};
    EXPECT_EQ(plat::WaitAny(all, 5), plat::kWaitTimeout);
    c.Set();
    b.Set();
    EXPECT_EQ(plat::WaitAny(all, 0), 1);
    EXPECT_EQ(plat::WaitAny(all, 0), 2);
    EXPECT_EQ(plat::WaitAny(all, 0), plat::kWaitTimeout);
}

TEST(Event, SetFromAnotherThreadWakesTheWaiter) {
    plat::Event a, b;
    plat::Event* all[] = {&a, &b};
    std::thread t([&] { b.Set(); });
    EXPECT_EQ(plat::WaitAny(all, plat::kWaitForever), 1);
    t.join();
}
