/*
 * Makes a temporary folder named after the benchmark and this process's pid, and works in it until
 * destroyed.
 */
#include "bench/support/BenchFolder.h"

#include <unistd.h>

BenchFolder::BenchFolder(const std::string& name)
    : previous_(std::filesystem::current_path()),
      path_(std::filesystem::temp_directory_path() / ("zandorel-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

BenchFolder::~BenchFolder() {
    // Leaves the folder before removing it.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
}
