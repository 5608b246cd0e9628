#pragma once

#include <string>

namespace resources_test {

// A file of the generated resources, as the game finds it.
inline std::string resourcePath(const std::string& relative) {
    return std::string(ZANDOREL_TEST_RESOURCE_DIR) + "/" + relative;
}

}  // namespace resources_test
