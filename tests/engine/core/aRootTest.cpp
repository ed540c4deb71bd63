/*
 * Checks that deleting an object through an aRoot pointer runs the destructor of the derived
 * class, for aRoot itself and three classes convertible to it.
 */
#include "engine/core/aRoot.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/aHandler.h"

namespace {

template <class Base>
struct DestroyProbe : Base {
    explicit DestroyProbe(bool& flag) : flag_(flag) {}
    // The override compiles only while Base has a virtual destructor; the flag must outlive the
    // probe, since it is written during destruction.
    ~DestroyProbe() override { flag_ = true; }
    bool& flag_;
};

template <class Base>
bool DestroyedThroughRoot() {
    bool destroyed = false;
    std::unique_ptr<aRoot> p(new DestroyProbe<Base>(destroyed));
    p.reset();
    return destroyed;
}

}  // namespace

TEST(aRoot, DerivedDestructorsRunThroughARootPointer) {
    EXPECT_TRUE(DestroyedThroughRoot<aRoot>());
    EXPECT_TRUE(DestroyedThroughRoot<aFileRoot>());
    EXPECT_TRUE(DestroyedThroughRoot<aDeviceRoot>());
    EXPECT_TRUE(DestroyedThroughRoot<aHandler>());
}
