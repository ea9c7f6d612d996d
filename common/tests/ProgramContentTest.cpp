/*
 * Checks LooksLikeProgram against a table of file starts held in memory, with no file opened.
 */
#include "ProgramContent.h"

#include <gtest/gtest.h>

#include <string>

namespace quelin {
namespace {

TEST(ProgramContent, ElfFilesAndScriptsArePrograms) {
  const struct {
    // The 0x7f stands in a literal of its own because a hex escape would swallow the E after it as
    // another digit.
    std::string firstBytes;
    bool program;
  } cases[] = {
      {"\x7f"
       "ELF\x02\x01",
       true},
      {"#!/bin/sh\n", true},
      {"#!", true},
      {"\x7f"
       "EL",
       false},  // cut short
      {"# a comment\n", false},
      {"QUELIN - LUNAR CALCULATOR", false},
      {"SZDD\x88\xF0\x27\x33", false},  // still compressed: told after expansion
      {"", false},
  };
  for (const auto& c : cases) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.firstBytes.data());
    EXPECT_EQ(LooksLikeProgram(std::span(bytes, c.firstBytes.size())), c.program) << c.firstBytes;
  }
}

}  // namespace
}  // namespace quelin
