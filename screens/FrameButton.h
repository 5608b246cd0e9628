// A menu button showing one sprite-sheet frame, as the title face makes its
// image buttons. A missing frame leaves a button that shows nothing.
#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {
class MenuItemImage;
}

engine::MenuItemImage* frameButton(const std::string& frameName, int tag, const engine::MenuItem::Callback& callback);
