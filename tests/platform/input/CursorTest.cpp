/*
 * Checks that confinement needs both the Confined lock state and window focus. The cursor state is
 * shared, so the test resets it before and after.
 */
#include <gtest/gtest.h>

#include "platform/input/Cursor.h"

using namespace platform;

TEST(CursorTest, AConfinedCursorIsHeldOnlyWhileTheWindowHasFocus) {
    Cursor::reset();
    EXPECT_FALSE(Cursor::confines(true)) << "nothing asked for confinement";
    Cursor::setLockState(CursorLockMode::Confined);
    EXPECT_TRUE(Cursor::confines(true));
    EXPECT_FALSE(Cursor::confines(false)) << "Alt-Tab or a click elsewhere lets the mouse go";
    Cursor::setLockState(CursorLockMode::None);
    EXPECT_FALSE(Cursor::confines(true));
    Cursor::reset();
}
