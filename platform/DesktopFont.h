// The programs' text is set in the desktop's sans serif. A desktop without a
// sans serif of its own (fontconfig answers "sans-serif" with Liberation Mono
// when the Liberation fonts are all there is) gets Liberation Sans, which the
// programs depend on: a fixed-pitch face is wider and cuts the captions.
#pragma once

namespace platform {

inline constexpr const char* kFallbackSansFamily = "Liberation Sans";

// Call once the application exists, before any window is built.
void UseProportionalApplicationFont();

}  // namespace platform
