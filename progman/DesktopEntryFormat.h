#pragma once

// Text forms of the freedesktop desktop-entry and menu files: value escapes, the Exec
// quoting, and the names of the files we write.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace progman {

// A string value as it is written after "Key=": backslash, newline, tab and carriage
// return escaped, a leading blank kept by "\s".
QString EscapeStringValue(const QString& value);

// The value a string key holds, from its text after "Key=": the escapes undone.
QString UnescapeStringValue(QStringView text);

// The value of `key` in the first group of a desktop entry's text, escapes undone; empty
// when the key is missing.
QString EntryValue(QStringView contents, QStringView key);

// One argument of an Exec line, before the string-value escapes: quoted when it holds a
// reserved character, with '"', '`', '$' and '\' escaped inside the quotes; '%' doubled so
// it is never taken for a field code.
QString QuoteExecArgument(const QString& argument);

// The value of an Exec key for a program and its arguments, ready to follow "Exec=".
QString FormatExecValue(const QStringList& programAndArguments);

// A part of a file name made from a group name or title: lower case ASCII letters and
// digits, accents dropped, every other run of characters one '-', none at either end.
// Empty when nothing of the text is usable.
QString SafeNamePart(const QString& text);

// Hex digits of a whole SHA-1 hash.
inline constexpr qsizetype kSha1HexDigits = 40;

// A short stable hash of a text: the first `hexDigits` hex digits of its SHA-1.
QString HashOf(const QString& text, qsizetype hexDigits);

// SafeNamePart, at most 64 characters (a long one ends in a hash of the whole text); when
// nothing of the text is usable, `fallback` and a hash of the text, or `fallback` alone for
// an empty text.
QString FileNamePart(const QString& text, const QString& fallback);

// Text for XML character data and attribute values.
QString EscapeXml(const QString& text);

}  // namespace progman
