// How the texts of the command table (CommandTable.h) are read: their
// blocks, the words the manual page and the Markdown page set apart, and
// lines wrapped for a terminal. Every page of the reference is written
// through these, so that each reads the table's texts alike.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CommandTable.h"

namespace quelin {

struct TextBlock {
  enum class Kind {
    Prose,    // a paragraph, its lines joined by single blanks: lines[0]
    Literal,  // lines shown as they are (each began with four blanks)
    List,     // one item a line (each began with "- ")
  };
  Kind kind = Kind::Prose;
  std::vector<std::string> lines;
};

// The blocks of a text, apart by blank lines.
std::vector<TextBlock> BlocksOf(std::string_view text);

struct TextPiece {
  enum class Kind {
    Plain,   // anything else: words, blanks, punctuation
    Option,  // an option's name, such as --tz
    Value,   // the name of a value or field, such as ZONE or YEAR
  };
  Kind kind = Kind::Plain;
  std::string_view text;
};

// The text cut into pieces, option and value names apart from what stands
// around them ("[--tz" is "[" and "--tz"); together they are the text.
std::vector<TextPiece> PiecesOf(std::string_view text);

// Examples as a terminal shows them: each command after a prompt ("$
// quelin --phases 2024"), then the lines it prints.
std::vector<std::string> ExampleLines(std::span<const Example> examples);

// The lines of a text; a last line break ends the last line.
std::vector<std::string_view> LinesOf(std::string_view text);

// The words of a text as Wrap keeps them whole: apart by blanks, except
// that a bracketed group, such as "[--hour H[:MM]]", is one word, and so
// is an option with its values ("--at LAT LON").
std::vector<std::string_view> WordsOf(std::string_view text);

// The words of a text (WordsOf) on lines of at most width characters; a
// longer word stands alone on its line.
std::vector<std::string> Wrap(std::string_view text, std::size_t width);

}  // namespace quelin
