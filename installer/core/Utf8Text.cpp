#include "Utf8Text.h"

#include "Utf8.h"

namespace installer {

std::string DecodeAsUtf8OrLatin1(std::string_view bytes) {
  if (quelin::utf8::IsValid(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  // A Latin-1 byte is the code point itself.
  for (const char c : bytes) quelin::utf8::Append(text, static_cast<unsigned char>(c));
  return text;
}

std::string CutToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < maxCharacters; ++count) {
    ++i;
    while (i < text.size() && quelin::utf8::IsContinuationByte(static_cast<unsigned char>(text[i])))
      ++i;
  }
  return std::string(text.substr(0, i));
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace installer
