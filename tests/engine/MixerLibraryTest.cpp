/*
 * Checks the mixer library loaded at run time. get() returns one shared instance with its function
 * pointers filled. open() refuses a file that is missing or that lacks the mixer's functions, and
 * leaves an SDL error naming the missing file or symbol.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

#include "engine/platform/MixerLibrary.h"

namespace {

using engine::MixerLibrary;

TEST(MixerLibraryTest, OpensTheInstalledMixerWithEveryFunction) {
    const MixerLibrary* mixer = MixerLibrary::get();
    ASSERT_NE(mixer, nullptr) << SDL_GetError();
    EXPECT_EQ(MixerLibrary::get(), mixer) << "opened once";
    EXPECT_NE(mixer->openAudio, nullptr);
    EXPECT_NE(mixer->playingMusic, nullptr);
}

// Without the mixer the game runs silently; the reason names what was missing.
TEST(MixerLibraryTest, RefusesALibraryThatIsMissingOrIsNoMixer) {
    struct Case {
        const char* file;
        const char* named;
    };
    // The second library loads but lacks Mix_Init, so the error names that symbol instead of the
    // file.
    const Case cases[] = {{"libzandorel-no-such-mixer.so.0", "libzandorel-no-such-mixer.so.0"},
                          {"libz.so.1", "Mix_Init"}};
    for (const Case& library : cases) {
        SCOPED_TRACE(library.file);
        // Clearing first ensures the text matched below comes from this open call.
        SDL_ClearError();
        EXPECT_EQ(MixerLibrary::open(library.file), nullptr);
        EXPECT_NE(std::string(SDL_GetError()).find(library.named), std::string::npos) << SDL_GetError();
    }
}

}  // namespace
