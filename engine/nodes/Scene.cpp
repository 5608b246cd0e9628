/*
 * Builds autoreleased scenes whose init gives them the window-sized layer shape.
 */
#include "engine/nodes/Scene.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() { return initWindowSized(); }

}  // namespace engine
