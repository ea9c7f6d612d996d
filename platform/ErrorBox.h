// The one bridge from a failed outcome to the standard error box: libraries
// report failures as quelin::Result, and a handler shows a failed one here.
#pragma once

#include "MessageBoxes.h"
#include "Result.h"

namespace platform {

// The error's text with the error box's period, and below it the line that
// says what failed and why, when the error has one.
inline QString ErrorBoxText(const quelin::Error& error) {
  QString text = QString::fromStdString(error.message) + u'.';
  if (!error.detail.empty()) text += u'\n' + QString::fromStdString(error.detail);
  return text;
}

inline void ShowError(MessageBoxes& boxes, const QString& applicationTitle,
                      const quelin::Error& error) {
  boxes.Show({BoxKind::Error, applicationTitle, ErrorBoxText(error)});
}

// True when `outcome` succeeded; otherwise its error is shown.
template <typename T>
bool SucceededOrShown(MessageBoxes& boxes, const QString& applicationTitle,
                      const quelin::Result<T>& outcome) {
  if (outcome) return true;
  ShowError(boxes, applicationTitle, outcome.error());
  return false;
}

}  // namespace platform
