#include "platform/VectorPath.h"

#include <gtest/gtest.h>

// A loop is never asked to run wider than its widest path or than the
// processor runs, and the default path is one the processor runs.
TEST(VectorPath, PathsAreLoweredToWhatTheLoopAndTheProcessorRun) {
    const VectorPath all[] = {VectorPath::kScalar, VectorPath::kAvx2, VectorPath::kAvx512};
    EXPECT_TRUE(VectorPathSupported(VectorPath::kScalar));
    EXPECT_TRUE(VectorPathSupported(BestVectorPath()));
    for (VectorPath wanted : all)
        for (VectorPath widest : all) {
            const VectorPath ran = VectorPathFor(wanted, widest);
            EXPECT_TRUE(VectorPathSupported(ran));
            EXPECT_LE(static_cast<int>(ran), static_cast<int>(wanted));
            EXPECT_LE(static_cast<int>(ran), static_cast<int>(widest));
            if (VectorPathSupported(wanted) && static_cast<int>(wanted) <= static_cast<int>(widest))
                EXPECT_EQ(ran, wanted);
        }
    EXPECT_STREQ(VectorPathName(VectorPath::kAvx2), "avx2");
}
