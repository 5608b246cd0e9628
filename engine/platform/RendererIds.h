// The ids of the SDL renderers that still exist. A texture keeps the copy a
// renderer made of it (for mirrored and turned quads) under that renderer's
// id, and frees it itself only while the renderer lives: SDL frees it with
// the renderer otherwise. Ids are never reused, as addresses are.
#pragma once

#include <cstdint>

namespace engine {

class RendererIds {
public:
    // A new id, alive until retired.
    static std::uint64_t issue();
    // The renderer with this id is gone; retiring 0 (no renderer) does nothing.
    static void retire(std::uint64_t id);
    static bool isAlive(std::uint64_t id);
};

}  // namespace engine
