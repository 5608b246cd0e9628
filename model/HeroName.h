// What a hero may be called: the rules the name box applies before a hero is
// made, which every file that holds a name accepts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hero_name {

// In characters, as the name box counts them. Plenty for any real name, and
// short enough for the kept hero's button on the creation face to show it
// whole.
inline constexpr std::size_t MAX_CHARACTERS = 16;
// The most a character takes in UTF-8: the longest name is this many times
// MAX_CHARACTERS bytes.
inline constexpr std::size_t MAX_BYTES_PER_CHARACTER = 4;

// The typed name without the blanks around it (spaces of any width); empty
// when there is nothing else. The honour roll keeps a name as an element's
// text, and XML readers drop a text that is all blanks.
std::string trimmed(std::string_view typed);

}  // namespace hero_name
