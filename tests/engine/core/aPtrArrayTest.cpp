/*
 * Checks a growing array of untyped pointers: when it enlarges its storage, what it returns for
 * bad indexes, how items shift, how they are found by id and who deletes them. The tests read
 * count, capacity and items directly as well as through the methods. One rule runs through several
 * of them: slots between count and capacity hold null, also after growth and after removal.
 */
#include "engine/core/aPtrArray.h"

#include <gtest/gtest.h>

namespace {

struct Rec {
    std::int32_t id;
    int tag;
};

// Starts at count, so a stale pointer left behind by a shift or uncleared storage after growth
// shows up here.
void ExpectTailNull(const aPtrArray& a) {
    for (std::int32_t i = a.count; i < a.capacity; ++i) EXPECT_EQ(a.items[i], nullptr) << "slot " << i;
}

}  // namespace

TEST(aPtrArray, GrowsByTenWhenFewerThanThreeSlotsAreFree) {
    aPtrArray a;
    EXPECT_EQ(a.capacity, 10);
    EXPECT_EQ(a.limit, 400000000);
    int dummy[30];
    // count after the add -> capacity
    const std::pair<int, int> table[] = {{1, 10}, {8, 10}, {9, 20}, {18, 20}, {19, 30}, {28, 30}, {29, 40}};
    std::size_t next = 0;
    for (int n = 1; n <= 29; ++n) {
        a.Add(&dummy[n]);
        // The free slots are counted before the item is stored: the 8th add finds 3 free and keeps
        // 10, the 9th finds 2 and grows to 20.
        if (next < std::size(table) && table[next].first == n) {
            EXPECT_EQ(a.capacity, table[next].second) << "after item " << n;
            ++next;
        }
        ExpectTailNull(a);
    }
    EXPECT_EQ(a.count, 29);
    for (int n = 1; n <= 29; ++n) EXPECT_EQ(a.Get(n - 1), &dummy[n]);
}

TEST(aPtrArray, GetOutsideTheItemsIsNull) {
    aPtrArray a;
    int x, y;
    a.Add(&x);
    a.Add(&y);
    EXPECT_EQ(a.Get(-1), nullptr);
    EXPECT_EQ(a.Get(0), &x);
    EXPECT_EQ(a.Get(1), &y);
    EXPECT_EQ(a.Get(2), nullptr);
    EXPECT_EQ(a.Get(3), nullptr);
}

TEST(aPtrArray, InsertAndRemoveKeepOrderAndLeaveNoHole) {
    aPtrArray a;
    int v[6];
    for (int i = 0; i < 3; ++i) a.Add(&v[i]);
    // An index beyond count is not kept: with 3 items, 5 lands at index 3, so no gap arises.
    a.InsertAt(&v[3], 5);  // past the end: appended
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(a.Get(3), &v[3]);
    a.InsertAt(&v[4], 1);
    EXPECT_EQ(a.Get(0), &v[0]);
    EXPECT_EQ(a.Get(1), &v[4]);
    EXPECT_EQ(a.Get(2), &v[1]);
    a.InsertEmptyAt(0);
    EXPECT_EQ(a.Get(0), nullptr);
    EXPECT_EQ(a.Get(1), &v[0]);
    EXPECT_EQ(a.count, 6);
    a.RemoveAt(0);
    a.RemoveAt(1);  // v[4]
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(a.Get(0), &v[0]);
    EXPECT_EQ(a.Get(1), &v[1]);
    EXPECT_EQ(a.Get(2), &v[2]);
    EXPECT_EQ(a.Get(3), &v[3]);
    ExpectTailNull(a);

    aPtrArray one;
    one.Add(&v[5]);
    one.RemoveAt(0);
    EXPECT_EQ(one.count, 0);
    EXPECT_EQ(one.items[0], nullptr);
}

TEST(aPtrArray, FindByIdReturnsTheFirstMatch) {
    aPtrArray a;
    // r1 and r3 share id 7, so only a search from the front gives &r1.
    Rec r1{7, 1}, r2{8, 2}, r3{7, 3};
    a.Add(&r1);
    a.Add(&r2);
    a.Add(&r3);
    EXPECT_EQ(a.FindById<Rec>(7), &r1);
    EXPECT_EQ(a.IndexOfId<Rec>(8), 1);
    EXPECT_EQ(a.FindById<Rec>(9), nullptr);
    EXPECT_EQ(a.IndexOfId<Rec>(9), -1);
}

namespace {
int gDestroyed = 0;
struct Counted {
    std::int32_t id = 0;
    ~Counted() { ++gDestroyed; }
};
}  // namespace

TEST(aPtrArray, DeleteAllDeletesThroughTheElementType) {
    gDestroyed = 0;
    aPtrArray a;
    // Twelve items pass the first growth step; one is deleted by hand and eleven by DeleteAll,
    // which makes 12 destructor runs.
    for (int i = 0; i < 12; ++i) a.Add(new Counted);
    auto* first = a.Get<Counted>(0);
    a.RemoveAt(0);  // the caller keeps ownership of a removed item
    delete first;
    a.DeleteAll<Counted>();
    EXPECT_EQ(gDestroyed, 12);
    EXPECT_EQ(a.items, nullptr);
}
