// Finds the application's resources. They live next to the executable (the
// build tree's "resources/", or where the application says an installation
// keeps them), never in the current directory, which belongs to the player's
// files.
#pragma once

#include <string>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The absolute path of a resource ("sound/Click.wav"); absolute names are
    // returned unchanged. The file need not exist.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;

    // Empty when no resources folder was found next to the executable.
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // Tests and tools point the engine at a resources folder of their own.
    void setResourceRoot(const std::string& root);
    // The application names where an installation keeps its resources,
    // relative to the executable's folder (such as "../share/<name>/resources"),
    // before it loads any. Looked for only when no resources folder was found
    // or set yet.
    void setInstalledResourceDir(const std::string& relativeToExecutable);
    // One line for stderr when the resources folder is missing: where it was looked for.
    std::string describeMissingResources() const;

    // The resources folder for an executable in this folder: its
    // "resources/", else `installedDir` from it (when named); empty when
    // neither exists.
    static std::string locateResources(const std::string& executableDir, const std::string& installedDir);

private:
    FileUtils();

    std::string executableDir_;
    std::string installedDir_;
    std::string resourceRoot_;
};

}  // namespace engine
