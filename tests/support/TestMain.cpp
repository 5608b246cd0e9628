#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

// Tests that run no frame leave their autoreleased objects in the pool; a
// frame would release them, so release them before the leak check at exit.
class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override { engine::AutoreleasePool::getInstance().clear(); }
};

int main(int argc, char** argv) {
    // Headless by default, also when a test binary is run by hand.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return RUN_ALL_TESTS();
}
