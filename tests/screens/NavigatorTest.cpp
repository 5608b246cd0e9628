#include <gtest/gtest.h>

#include "screens/Navigator.h"

namespace {

// A switch with nowhere to go would leave the player on a screen that never
// changes: it stops the program with the fix instead.
TEST(NavigatorMissing, ASwitchStopsTheProgramNamingTheFix) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Navigator::install(nullptr);
    EXPECT_DEATH(Navigator::current().toTitle(), "install the program's ScreenNavigator");
}

}  // namespace
