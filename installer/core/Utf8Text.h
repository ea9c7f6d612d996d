// Texts of the installer are UTF-8 (common/Utf8.h); their limits count
// characters (code points) and a cut never splits one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace installer {

// UTF-8 as it is; anything else read as Latin-1 (8-bit Windows settings files).
std::string DecodeAsUtf8OrLatin1(std::string_view bytes);

// The first `maxCharacters` characters of valid UTF-8 text.
std::string CutToCharacters(std::string_view text, std::size_t maxCharacters);

// 'A'..'Z' as 'a'..'z'; every other byte unchanged.
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters compared without regard to case.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace installer
