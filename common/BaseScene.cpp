/*
 * Initialises only the engine layer; each screen adds its own content.
 */
#include "common/BaseScene.h"

bool BaseScene::init() { return engine::Layer::init(); }
