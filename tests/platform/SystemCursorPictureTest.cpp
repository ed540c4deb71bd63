// The pictures of the system pointer shapes that the game draws itself.
#include "platform/SystemCursorPicture.h"

#include <gtest/gtest.h>

// Comparing with the arrow catches a shape that merely falls back to the arrow's picture. The
// arrow must have its first pixel set, and the None shape must be zero throughout, so it shows
// nothing.
TEST(SystemCursorPicture, ArrowTipAtTheCornerOthersDiffer) {
    const plat::CursorPicture arrow = plat::SystemCursorPicture(plat::SystemCursor::Arrow);
    EXPECT_EQ(arrow[0], 0xFF000000u);
    EXPECT_EQ(arrow[31], 0u);
    for (plat::SystemCursor s : {plat::SystemCursor::Cross, plat::SystemCursor::IBeam, plat::SystemCursor::Wait,
                                 plat::SystemCursor::No, plat::SystemCursor::SizeWE, plat::SystemCursor::UpArrow})
        EXPECT_NE(plat::SystemCursorPicture(s), arrow);
    for (std::uint32_t px : plat::SystemCursorPicture(plat::SystemCursor::None)) EXPECT_EQ(px, 0u);
}
