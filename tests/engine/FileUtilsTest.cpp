/*
 * Checks how the resource folder is found from the executable's directory and how file names are
 * resolved against a resource root. A scratch directory tree is built for each test, with folders
 * created as each case needs them. A build-tree resources folder beside the binary is preferred
 * over an installed folder named relative to it, and finding neither gives an empty string. Names
 * are resolved only under the resource root, never in the current directory, while absolute paths
 * are kept as they are. Tests that change the singleton's root or the working directory restore
 * both before checking.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/FileUtils.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// A scratch folder tree, removed afterwards.
class ScratchTree : public ::testing::Test {
protected:
    // Creates every missing folder on the way to the relative path under the scratch root and
    // returns the full path.
    fs::path make(const std::string& relative) {
        const fs::path path = root_ / relative;
        fs::create_directories(path);
        return path;
    }

    ScratchDirectory scratch_;
    // root_ is initialized from scratch_, which works only because scratch_ is declared first.
    const fs::path root_ = scratch_.path();
};

// Where an installation of the application keeps its resources.
const char* const INSTALLED = "../share/game/resources";

TEST_F(ScratchTree, FindsTheBuildTreeResourcesNextToTheExecutable) {
    const fs::path bin = make("build");
    make("build/resources");
    make("share/game/resources");
    // Both candidates exist here: ../share/game/resources from build/ is
    // root/share/game/resources. The resources folder next to the executable still wins.
    EXPECT_EQ(FileUtils::locateResources(bin.string(), INSTALLED), (bin / "resources").string());
}

TEST_F(ScratchTree, FindsTheInstalledResourcesBesideTheBinFolder) {
    const fs::path bin = make("prefix/bin");
    make("prefix/share/game/resources");
    EXPECT_EQ(FileUtils::locateResources(bin.string(), INSTALLED), (root_ / "prefix/share/game/resources").string());
    // An empty installed path turns off the installed lookup, so with no build-tree folder the
    // result is empty.
    EXPECT_EQ(FileUtils::locateResources(bin.string(), ""), "") << "no installed folder named";
}

TEST_F(ScratchTree, FindsNothingWhenNeitherFolderExists) {
    const fs::path bin = make("bin");
    EXPECT_EQ(FileUtils::locateResources(bin.string(), INSTALLED), "");
}

TEST_F(ScratchTree, NeverLooksInTheCurrentDirectory) {
    const fs::path cwd = make("cwd");
    make("cwd/resources/sound");
    // A real file in the working directory would be found if names were looked up relative to it.
    std::ofstream(cwd / "resources/sound/Click.wav") << "RIFF";
    const fs::path previous = fs::current_path();
    fs::current_path(cwd);
    FileUtils* files = FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    // With an empty root, a relative name could only resolve against the working directory, which
    // is exactly what this test rules out.
    files->setResourceRoot("");
    const std::string path = files->fullPathForFilename("sound/Click.wav");
    const bool exists = files->isFileExist("sound/Click.wav");
    // The root and the working directory are restored before any check, so a failed expectation
    // leaves the process as it was.
    files->setResourceRoot(savedRoot);
    fs::current_path(previous);
    // rfind with position 0 tests whether the path starts with the working directory.
    EXPECT_EQ(path.rfind(cwd.string(), 0), std::string::npos) << path;
    EXPECT_FALSE(exists);
    EXPECT_EQ(path.front(), '/');
}

TEST(FileUtils, ResolvesNamesUnderTheResourceRootAndKeepsAbsolutePaths) {
    FileUtils* files = FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    files->setResourceRoot("/opt/game/resources");
    EXPECT_EQ(files->fullPathForFilename("sound/Click.wav"), "/opt/game/resources/sound/Click.wav");
    // An absolute name is returned unchanged, not joined to the root.
    EXPECT_EQ(files->fullPathForFilename("/tmp/x.png"), "/tmp/x.png");
    files->setResourceRoot(savedRoot);
}

}  // namespace
