/*
 * The catalogue's storage: one vector, empty until something fills it.
 */
#include "model/ItemCatalogue.h"

std::vector<ItemDef> ItemCatalogue;
