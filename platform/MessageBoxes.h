// The only way the programs show a modal box. Production code shows real
// dialogs; tests install ScriptedMessageBoxes, which records and answers them.
#pragma once

#include <QString>

namespace platform {

enum class BoxKind {
  Information,     // caption "Information", information icon, one OK button
  FloppyQuestion,  // caption "Information", Yes (default) and No (Esc)
  Plain,           // no icon, one OK button
  System,          // no icon, one OK button
  Error,           // stop icon, one OK button; caption is the application title
};

enum class BoxAnswer {
  Ok,      // the OK button, or Esc
  Closed,  // closed from the title bar, without its OK button
  Yes,
  No,  // No, Esc, or closed
};

// What a person does to a box besides pressing one of its buttons.
enum class BoxGesture {
  Escape,
  TitleBarClose,
};

// Esc on a box with one OK button is that OK, as on every desktop; only the
// title bar's close button closes it without OK. A question takes both as No.
constexpr BoxAnswer AnswerTo(BoxKind kind, BoxGesture gesture) {
  if (kind == BoxKind::FloppyQuestion) return BoxAnswer::No;
  return gesture == BoxGesture::Escape ? BoxAnswer::Ok : BoxAnswer::Closed;
}

enum class TextLines {
  Wrapped,  // broken into lines where the box sees fit
  One,      // kept on one line: the box grows wide enough for it
};

struct BoxRequest {
  BoxKind kind;
  QString caption;
  QString text;  // exactly as shown
  TextLines lines = TextLines::Wrapped;
  bool operator==(const BoxRequest&) const = default;
};

inline const QString kInformationCaption = QStringLiteral("Information");

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Shows one modal box and waits until it is closed.
  virtual BoxAnswer Show(const BoxRequest& box) = 0;

  // Information box; true when it was closed with OK.
  bool Information(const QString& text, TextLines lines = TextLines::Wrapped) {
    return Show({BoxKind::Information, kInformationCaption, text, lines}) == BoxAnswer::Ok;
  }
  // Floppy question; true only for Yes.
  bool FloppyQuestion(const QString& text) {
    return Show({BoxKind::FloppyQuestion, kInformationCaption, text}) == BoxAnswer::Yes;
  }
  void Plain(const QString& caption, const QString& text) { Show({BoxKind::Plain, caption, text}); }
  void System(const QString& caption, const QString& text) {
    Show({BoxKind::System, caption, text});
  }
  // The standard error box: the error text followed by a period.
  void Error(const QString& applicationTitle, const QString& errorText) {
    Show({BoxKind::Error, applicationTitle, errorText + u'.'});
  }
};

}  // namespace platform
