// QUELIN4's main, whole: --version, the display check, the application and
// the window. The program is this and nothing else; the test host that ticks
// the walk itself runs it too, so that it shows the window QUELIN4 shows.
#pragma once

#include <functional>

namespace quelin4 {

class TForm1;

// Given the window once it is built, before it is shown; whatever it makes
// lives as long as the window by being the window's child.
using PrepareWindow = std::function<void(TForm1&)>;

int RunQuelin4(int argc, char** argv, const PrepareWindow& prepare = {});

}  // namespace quelin4
