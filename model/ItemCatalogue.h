// The kinds of item, in the order a revealed cell tries them. Filled by
// initGameModel and read-only afterwards.
#pragma once

#include <vector>

#include "model/ItemDef.h"

extern std::vector<ItemDef> ItemCatalogue;
