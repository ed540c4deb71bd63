#include "platform/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

// What a device on a virtual clock relies on: AwaitWoken returns only once
// each thread that a Set woke has done its work and waits again, or has
// ended; a thread that was not waiting, or whose signal another waiter
// took, is not waited for.
TEST(Event, AwaitWokenWaitsUntilTheWokenThreadWaitsAgainOrEnds) {
    using namespace std::chrono_literals;
    plat::Event e, quit;
    std::atomic<int> done{0};
    // Each wake of e takes 20 ms of real time; quit ends the thread after
    // the same delay.
    std::thread worker([&] {
        plat::Event* both[] = {&e, &quit};
        for (;;) {
            const int which = plat::WaitAny(both, plat::kWaitForever);
            std::this_thread::sleep_for(20ms);
            done.fetch_add(1);
            if (which != 0) return;
        }
    });
    plat::AwaitWaiter(e);
    for (int i = 1; i <= 3; ++i) {
        plat::WokenThreads woken;
        e.Set(woken);
        EXPECT_FALSE(woken.Empty());
        plat::AwaitWoken(woken);
        EXPECT_EQ(done.load(), i);
        EXPECT_TRUE(woken.Empty());
    }
    plat::WokenThreads woken;
    quit.Set(woken);
    plat::AwaitWoken(woken);
    EXPECT_EQ(done.load(), 4);
    worker.join();

    // Nobody waits: nothing is noted, and the signal stays for the next wait.
    plat::WokenThreads none;
    e.Set(none);
    EXPECT_TRUE(none.Empty());
    plat::AwaitWoken(none);
    EXPECT_TRUE(e.Wait(0));

    // Two threads wait on one event: one takes the signal and ends, the
    // other goes on waiting, and neither is waited for in vain.
    std::atomic<int> took{0};
    auto waiter = [&] {
        if (e.Wait(plat::kWaitForever)) took.fetch_add(1);
    };
    std::thread a(waiter), b(waiter);
    plat::AwaitWaiter(e);
    std::this_thread::sleep_for(20ms);  // the other one blocks too
    plat::WokenThreads one;
    e.Set(one);
    plat::AwaitWoken(one);
    EXPECT_EQ(took.load(), 1);
    e.Set();
    a.join();
    b.join();
    EXPECT_EQ(took.load(), 2);
}
