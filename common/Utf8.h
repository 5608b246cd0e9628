// Every Chinese text passes through toUtf8 before it reaches a label. Our
// sources are written in UTF-8, so the conversion hands its input back; it
// stays as the single place a different source encoding would be handled.
#pragma once

#include <string>

std::string toUtf8(const std::string& text);
