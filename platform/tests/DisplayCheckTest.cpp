#include <gtest/gtest.h>

#include "DisplayCheck.h"

namespace platform {
namespace {

const std::nullopt_t unset = std::nullopt;

TEST(DisplayCheck, RefusesOnlyWhenNoPlatformAskedForCanBeReached) {
  const struct {
    const char* name;
    DisplayVariables variables;
    const char* said;  // a part of the message, or nullptr when the window can open
  } cases[] = {
      {"an X11 session", {":0", unset, unset}, nullptr},
      {"a Wayland session", {unset, "wayland-0", unset}, nullptr},
      {"no session at all", {unset, unset, unset}, "DISPLAY is unset and WAYLAND_DISPLAY is unset"},
      {"empty variables count as none",
       {"", "", ""},
       "DISPLAY is empty and WAYLAND_DISPLAY is empty"},
      {"offscreen needs no server", {unset, unset, "offscreen"}, nullptr},
      {"nor does minimal, with options", {unset, unset, "minimal:enable_fonts"}, nullptr},
      {"xcb without DISPLAY",
       {unset, "wayland-0", "xcb"},
       "QT_QPA_PLATFORM is xcb and DISPLAY is unset"},
      {"xcb with DISPLAY", {":1", unset, "xcb"}, nullptr},
      {"wayland without WAYLAND_DISPLAY",
       {":0", unset, "wayland"},
       "QT_QPA_PLATFORM is wayland and WAYLAND_DISPLAY is unset"},
      {"a fallback list that X11 serves", {":0", unset, "wayland;xcb"}, nullptr},
      {"a fallback list that nothing serves",
       {unset, unset, "wayland-egl;xcb"},
       "QT_QPA_PLATFORM is wayland-egl;xcb and WAYLAND_DISPLAY is unset"},
      {"a fallback to offscreen", {unset, unset, "xcb;offscreen"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> message = MissingDisplayMessage("QUELIN4", c.variables);
    if (c.said == nullptr) {
      EXPECT_FALSE(message.has_value()) << *message;
      continue;
    }
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("QUELIN4 needs a graphical session"), std::string::npos) << *message;
    EXPECT_NE(message->find(c.said), std::string::npos) << *message;
  }
}

}  // namespace
}  // namespace platform
