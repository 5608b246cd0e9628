#include "engine/platform/RendererIds.h"

#include <unordered_set>

namespace engine {

namespace {

std::uint64_t lastId = 0;

// Never destroyed: textures held by other singletons ask it during exit.
std::unordered_set<std::uint64_t>& aliveIds() {
    static auto& alive = *new std::unordered_set<std::uint64_t>;
    return alive;
}

}  // namespace

std::uint64_t RendererIds::issue() {
    aliveIds().insert(++lastId);
    return lastId;
}

void RendererIds::retire(std::uint64_t id) { aliveIds().erase(id); }

bool RendererIds::isAlive(std::uint64_t id) { return aliveIds().contains(id); }

}  // namespace engine
