/*
 * The identity conversion: it returns a copy equal to its input.
 */
#include "common/Utf8.h"

std::string toUtf8(const std::string& text) { return text; }
