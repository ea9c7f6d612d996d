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

}  // namespace

QString HashOf(const QString& text, qsizetype hexDigits) {
  const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
  return QString::fromLatin1(hash.toHex().left(hexDigits));
}

QString UnescapeStringValue(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[++i];
    if (next == u's') {
      out += u' ';
    } else if (next == u'n') {
      out += u'\n';
    } else if (next == u't') {
      out += u'\t';
    } else if (next == u'r') {
      out += u'\r';
    } else if (next == u'\\') {
      out += u'\\';
    } else {
      out += c;  // not an escape: both characters stand
      out += next;
    }
  }
  return out;
}

QString EntryValue(QStringView contents, QStringView key) {
  bool inFirstGroup = false;
  for (const QStringView line : contents.tokenize(u'\n')) {
    if (line.startsWith(u'[')) {
      if (inFirstGroup) break;
      inFirstGroup = true;
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!inFirstGroup || equals < 0 || line.first(equals).trimmed() != key) continue;
    // Blanks around '=' do not count; a value's own blanks at its end do.
    QStringView value = line.sliced(equals + 1);
    while (!value.isEmpty() && (value.front() == u' ' || value.front() == u'\t'))
      value = value.sliced(1);
    return UnescapeStringValue(value);
  }
  return {};
}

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
    return safe.left(kMaxNamePartLength - kHashHexDigits - 1) + u'-' + HashOf(text, kHashHexDigits);
  if (!safe.isEmpty()) return safe;
  if (text.isEmpty()) return fallback;
  return fallback + u'-' + HashOf(text, kHashHexDigits);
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
