// Why a file the player keeps could not be saved, in a few words of the
// player's own language; the system's own text goes to stderr.
#pragma once

#include <system_error>

const char* saveFailureReason(const std::error_code& error);
