// Finds the game's resources. They live next to the executable (the build
// tree's "resources/" or the installed "../share/zandorel/resources/"), never
// in the current directory, which belongs to the player's save file.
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
    // One line for stderr when the resources folder is missing: where it was looked for.
    std::string describeMissingResources() const;

    // The resources folder for an executable in this folder: its
    // "resources/", else "../share/zandorel/resources/"; empty when neither exists.
    static std::string locateResources(const std::string& executableDir);

private:
    FileUtils();

    std::string executableDir_;
    std::string resourceRoot_;
};

}  // namespace engine
