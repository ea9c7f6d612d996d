// The outcome of an operation that can fail: its value, or an error that says
// why not. Library code reports every failure this way, allocation failures
// included; a form handler shows a failed outcome in its error box
// (platform/ErrorBox.h).
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quelin {

// The common error: a message for the user, ready to be shown, and where there
// is one, a second line saying what failed and the system's reason
// ("/home/me/quelin/QUELIN4: No space left on device").
struct Error {
  std::string message;
  std::string detail{};
};

template <typename T, typename E = Error>
class [[nodiscard]] Result {
 public:
  Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return outcome_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  const T& value() const& { return std::get<0>(outcome_); }
  T& value() & { return std::get<0>(outcome_); }
  T&& value() && { return std::get<0>(std::move(outcome_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  // The value, or `fallback` for a caller to whom a failure means a default.
  T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }

  // Only when !ok().
  const E& error() const { return std::get<1>(outcome_); }

 private:
  std::variant<T, E> outcome_;
};

// For operations that give nothing back but may fail.
struct Done {};
template <typename E = Error>
using Status = Result<Done, E>;

inline Error Fail(std::string message, std::string detail = {}) {
  return Error{std::move(message), std::move(detail)};
}

}  // namespace quelin
