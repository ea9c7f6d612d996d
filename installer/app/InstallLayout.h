// Where the installer's window and each of its controls lie, in pixels, as
// designed: controls by their place and size within the client area, the
// pixel sizes of the window's fonts, and the colours of the client area and
// the gauge's bar. The window builds itself from this table and its
// start-state test checks it against it.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

namespace install::layout {

inline constexpr QSize kClient{414, 259};

// By the designer's names, in creation order.
inline constexpr QRect Label2{28, 41, 295, 44};
inline constexpr QRect Label1{13, 98, 100, 15};
inline constexpr QRect DirName{125, 95, 192, 20};
inline constexpr QRect Label3{8, 124, 113, 21};
inline constexpr QRect GroupTitle{125, 120, 193, 21};
inline constexpr QRect Panel1{8, 152, 361, 29};
inline constexpr QRect Gauge1{8, 182, 361, 21};
inline constexpr QRect CreateButton{16, 224, 89, 25};
inline constexpr QRect Button2{273, 224, 85, 25};

inline constexpr int kFormFontPixels = 11;
inline constexpr int kLabel2FontPixels = 16;
inline constexpr int kPanel1FontPixels = 12;

inline const QColor kClientColor(0, 128, 128);    // teal
inline const QColor kGaugeBarColor(0, 255, 255);  // aqua, on black

}  // namespace install::layout
