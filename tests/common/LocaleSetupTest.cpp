/*
 * Tests how the game picks the language of its texts from the environment. The CASES table serves
 * two tests. One passes each row's variables to LocaleSetup::messageLanguages through a lookup
 * function and compares the language list it returns. The other runs the full start-up in a forked
 * child with exactly those variables and reads back, through a pipe, the text the player would
 * see. Forking keeps clearenv, setenv and the locale set-up out of the test process. Two more
 * tests cover Translation directly: the catalogue's language, lookups in context, and where
 * catalogues are found.
 */
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "common/LocaleSetup.h"
#include "common/Translation.h"

#include "tests/support/EnglishCatalogue.h"

namespace {

using Variables = std::map<std::string, std::string>;

// One environment and its two expected outcomes; a variable that is not in the map counts as
// unset.
struct Case {
    const char* label;
    Variables variables;
    const char* languages;  // what glibc is to search; empty: the texts as written
    const char* shown;      // what the player reads for "返回"
};

// C.UTF-8 is the only locale a minimal Debian has: none of the player
// locales below are generated there, nor on the machines the suite runs on.
const Case CASES[] = {
    {"LANGUAGE alone", {{"LANGUAGE", "en"}}, "en", "Back"},
    {"LANG of a locale that is not generated", {{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8", "Back"},
    {"LANGUAGE wins over LC_ALL", {{"LC_ALL", "zh_CN.UTF-8"}, {"LANGUAGE", "en"}}, "en", "Back"},
    {"LC_ALL wins over LANG", {{"LC_ALL", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "zh_CN.UTF-8", "返回"},
    {"LC_MESSAGES wins over LANG", {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "en_GB.UTF-8", "Back"},
    {"an empty variable counts as unset",
     {{"LC_ALL", ""}, {"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}},
     "en_US.UTF-8",
     "Back"},
    {"the C locale keeps the texts as written", {{"LANG", "C"}}, "", "返回"},
    {"the C locale wins over LANGUAGE", {{"LANG", "C"}, {"LANGUAGE", "en"}}, "", "返回"},
    {"POSIX in LC_ALL wins over LANGUAGE", {{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, "", "返回"},
    {"C.UTF-8 names no language", {{"LANG", "C.UTF-8"}}, "", "返回"},
    {"C.UTF-8 lets LANGUAGE through", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, "en", "Back"},
    {"nothing set", {}, "", "返回"},
    {"Chinese first in a list stops there", {{"LANGUAGE", "zh_CN:en"}}, "zh_CN:en", "返回"},
    {"a language without a catalogue passes to the next", {{"LANGUAGE", "fr:en"}}, "fr:en", "Back"},
};

TEST(LocaleSetup, TheLanguagesToSearchComeFromTheVariablesInGettextsOrder) {
    for (const Case& c : CASES) {
        // Stands in for getenv: a name absent from the row's map reads as null. The map outlives
        // the call, so the c_str pointer it returns stays valid.
        const auto lookUp = [&](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(LocaleSetup::messageLanguages(lookUp), c.languages) << c.label;
    }
}

// The whole set-up in a child with exactly these variables, as the game
// does it at start; the child answers with the text the player would read.
std::string shownInChild(const Variables& variables) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) return "no pipe";
    // The child leaves through _exit, so it never returns into the test runner or runs the
    // parent's exit handlers.
    const pid_t child = fork();
    if (child == 0) {
        // Each side closes the pipe end it does not use. The parent's read loop sees end-of-file
        // only once the child's write end is closed, which happens at the child's exit.
        close(pipeEnds[0]);
        // The environment is emptied first, so the child sees only the row's variables, as if the
        // game had been started with just these.
        clearenv();
        for (const auto& [name, value] : variables) setenv(name.c_str(), value.c_str(), 1);
        // The locale is set before the catalogues are bound, the same order the game follows at
        // start.
        LocaleSetup::apply();
        Translation::bindCatalogues(ZANDOREL_TEST_LOCALE_DIR);
        const std::string shown = tr("返回");
        // The exit status records whether one write carried every byte.
        const bool written = write(pipeEnds[1], shown.data(), shown.size()) == static_cast<ssize_t>(shown.size());
        _exit(written ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    close(pipeEnds[1]);
    std::string shown;
    std::array<char, 256> buffer{};
    for (ssize_t got = 0; (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
        shown.append(buffer.data(), got);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A crash, a signal or a short write becomes "child failed", which no row expects, so the row
    // fails instead of passing on partial text.
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS ? shown : "child failed";
}

TEST(LocaleSetup, ThePlayerReadsTheLanguageTheVariablesAskForWithoutGeneratedLocales) {
    for (const Case& c : CASES) EXPECT_EQ(shownInChild(c.variables), c.shown) << c.label;
}

// The test process runs in the C locale until the EnglishCatalogue below is constructed; after
// that, the language reads "en".
TEST(Translation, TheCatalogueNamesItsLanguageAndTranslatesTextsInContext) {
    Translation::bindCatalogues(ZANDOREL_TEST_LOCALE_DIR);
    EXPECT_EQ(Translation::language(), "") << "in the C locale the texts show as written";
    EXPECT_STREQ(trc("font family", "黑体"), "黑体");

    const EnglishCatalogue english;
    EXPECT_EQ(Translation::language(), "en");
    EXPECT_STREQ(trc("font family", "黑体"), "Open Sans");
    EXPECT_STREQ(trc("no such context", "黑体"), "黑体") << "a context without a translation shows the text";
}

TEST(Translation, CataloguesAreFoundInTheBuildTreeElseInTheInstallation) {
    // A locale folder beside the given directory is chosen when it exists. For a binary under
    // /usr/games, the system's shared locale directory is returned.
    EXPECT_EQ(Translation::locateCatalogues(ZANDOREL_TEST_LOCALE_DIR "/.."), ZANDOREL_TEST_LOCALE_DIR "/../locale");
    EXPECT_EQ(Translation::locateCatalogues("/usr/games"), "/usr/share/locale");
}

}  // namespace
