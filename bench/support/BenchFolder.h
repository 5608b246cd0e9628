// A folder of its own under the system's temporary folder, the working
// directory while it lives: what a benchmark makes the game write ("Hero.stats"
// after a cleared mission, say) lands there, never where it was started.
#pragma once

#include <filesystem>
#include <string>

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
