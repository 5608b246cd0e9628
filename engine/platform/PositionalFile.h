// A read-only SDL stream over a file that reads at a position (pread) and
// keeps the position itself. FreeType seeks before every read it makes, and
// SDL's own file stream turns each seek into a system call: opening a CJK
// face and rendering a few lines in it took thousands of them.
#pragma once

#include <string>

struct SDL_RWops;

namespace engine {

// Null, with SDL's error set, when the file cannot be opened. Closing the
// stream (SDL_RWclose) closes the file.
SDL_RWops* openPositionalFile(const std::string& path);

}  // namespace engine
