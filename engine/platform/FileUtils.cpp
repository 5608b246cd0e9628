/*
 * Finds the resources folder once, when the singleton is first built, starting from the
 * executable's folder (SDL's base path, else the /proc/self/exe link), and resolves relative
 * resource names against it. locateResources prefers the build tree's "resources" over the
 * installed folder. setInstalledResourceDir searches again only while nothing was found, and
 * setResourceRoot overrides either result.
 */
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

const char* const BUILD_TREE_RESOURCES = "resources";

// SDL hands back an allocated string that ends in a separator, so it is copied and freed; the
// /proc fallback appends "/" to give the same shape, and an empty result means the folder is
// unknown.
std::string findExecutableDir() {
    if (char* base = SDL_GetBasePath()) {
        std::string dir = base;
        SDL_free(base);
        return dir;
    }
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string() + "/";
}

// With the error_code overload, a path that cannot be inspected counts as no directory instead of
// throwing.
bool isDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

// Members initialise in declaration order, so executableDir_ is set before locateResources reads
// it; no installed folder is named yet, so only the build tree's folder is tried here.
FileUtils::FileUtils() : executableDir_(findExecutableDir()), resourceRoot_(locateResources(executableDir_, "")) {}

std::string FileUtils::locateResources(const std::string& executableDir, const std::string& installedDir) {
    // An unknown executable folder gives no root rather than a path relative to the current
    // directory.
    if (executableDir.empty()) return {};
    // Build tree first. For example, an executable in /opt/game/bin with installedDir
    // "../share/game/resources" uses /opt/game/share/game/resources only when
    // /opt/game/bin/resources is absent.
    for (const std::string& candidate : {std::string(BUILD_TREE_RESOURCES), installedDir}) {
        if (candidate.empty()) continue;
        const std::filesystem::path path = std::filesystem::path(executableDir) / candidate;
        if (isDirectory(path)) return path.lexically_normal().string();
    }
    return {};
}

void FileUtils::setResourceRoot(const std::string& root) { resourceRoot_ = root; }

void FileUtils::setInstalledResourceDir(const std::string& relativeToExecutable) {
    installedDir_ = relativeToExecutable;
    // Fills only an empty root, so a folder found at start-up or set by setResourceRoot keeps
    // priority.
    if (resourceRoot_.empty()) resourceRoot_ = locateResources(executableDir_, installedDir_);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    // Only a leading '/' counts as absolute.
    if (!filename.empty() && filename.front() == '/') return filename;
    // Without a resources folder the path still points next to the
    // executable, so that nothing is ever read from the current directory.
    const std::filesystem::path root = resourceRoot_.empty()
                                           ? std::filesystem::path(executableDir_) / BUILD_TREE_RESOURCES
                                           : std::filesystem::path(resourceRoot_);
    // For example, "sound/Click.wav" under /opt/game/bin/resources gives
    // /opt/game/bin/resources/sound/Click.wav.
    return (root / filename).string();
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::error_code error;
    // A directory with that name, or a path that cannot be inspected, counts as no file.
    return std::filesystem::is_regular_file(fullPathForFilename(path), error);
}

std::string FileUtils::describeMissingResources() const {
    const std::filesystem::path dir(executableDir_);
    std::string description = "resources folder not found: looked for " + (dir / BUILD_TREE_RESOURCES).string();
    // The installed folder is listed only once the application has named it.
    if (!installedDir_.empty()) description += " and " + (dir / installedDir_).lexically_normal().string();
    return description;
}

}  // namespace engine
