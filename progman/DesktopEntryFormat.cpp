#include "DesktopEntryFormat.h"

#include <QCryptographicHash>
#include <algorithm>

namespace progman {

namespace {

// Characters that make an Exec argument need quotes.
constexpr QStringView kReservedExecChars = u" \t\n\"'\\><~|&;$*?#()`";
// Characters escaped by a backslash inside a quoted Exec argument.
constexpr QStringView kEscapedInQuotes = u"\"`$\\";
// Hex digits of the hash that stands for a text, or for the end of a long one.
constexpr qsizetype kHashHexDigits = 8;
// Longest part of a file name made from one text: group and item parts together stay well
// below the 255 bytes a file name may have.
constexpr qsizetype kMaxNamePartLength = 64;

QString HashOf(const QString& text) {
  const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
  return QString::fromLatin1(hash.toHex().left(kHashHexDigits));
}

}  // namespace

QString EscapeStringValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c == u'\\') {
      out += QLatin1String("\\\\");
    } else if (c == u'\n') {
      out += QLatin1String("\\n");
    } else if (c == u'\t') {
      out += QLatin1String("\\t");
    } else if (c == u'\r') {
      out += QLatin1String("\\r");
    } else if (c == u' ' && out.isEmpty()) {
      out += QLatin1String("\\s");
    } else {
      out += c;
    }
  }
  return out;
}

QString QuoteExecArgument(const QString& argument) {
  QString text = argument;
  text.replace(u'%', QLatin1String("%%"));
  const bool needsQuotes = text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [](QChar c) {
                             return kReservedExecChars.contains(c);
                           });
  if (!needsQuotes) return text;
  QString quoted = QStringLiteral("\"");
  for (QChar c : text) {
    if (kEscapedInQuotes.contains(c)) quoted += u'\\';
    quoted += c;
  }
  quoted += u'"';
  return quoted;
}

QString FormatExecValue(const QStringList& programAndArguments) {
  QStringList quoted;
  for (const QString& argument : programAndArguments) quoted.append(QuoteExecArgument(argument));
  return EscapeStringValue(quoted.join(u' '));
}

QString SafeNamePart(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_KD);
  QString out;
  bool pendingDash = false;
  for (QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing) continue;  // the accent of a letter
    const QChar lower = c.toLower();
    const bool keep = (lower >= u'a' && lower <= u'z') || (lower >= u'0' && lower <= u'9');
    if (!keep) {
      pendingDash = !out.isEmpty();
      continue;
    }
    if (pendingDash) out += u'-';
    pendingDash = false;
    out += lower;
  }
  return out;
}

QString FileNamePart(const QString& text, const QString& fallback) {
  const QString safe = SafeNamePart(text);
  if (safe.size() > kMaxNamePartLength)
    return safe.left(kMaxNamePartLength - kHashHexDigits - 1) + u'-' + HashOf(text);
  if (!safe.isEmpty()) return safe;
  if (text.isEmpty()) return fallback;
  return fallback + u'-' + HashOf(text);
}

QString EscapeXml(const QString& text) {
  QString printable;
  printable.reserve(text.size());
  for (QChar c : text) {
    if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') printable += c;  // XML forbids the rest
  }
  return printable.toHtmlEscaped();
}

}  // namespace progman
