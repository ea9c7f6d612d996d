#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

enum class Server { X11, Wayland, None };

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool IsSet(const std::optional<std::string>& value) {
  return value && !value->empty();
}

std::string Describe(const char* name, const std::optional<std::string>& value) {
  return std::string(name) + (value ? " is empty" : " is unset");
}

// The Qt platform plugin a name picks, by what it must connect to. Names that
// no window system serves (offscreen, minimal, vnc, linuxfb, eglfs, ...) draw
// on their own, and a name Qt does not know is Qt's to report.
Server ServerOf(std::string_view plugin) {
  if (plugin == "xcb") return Server::X11;
  if (plugin.substr(0, 7) == "wayland") return Server::Wayland;
  return Server::None;
}

// QT_QPA_PLATFORM is a list of plugins separated by ";", each with optional
// ":"-separated options after its name.
std::vector<std::string_view> PluginNames(std::string_view list) {
  std::vector<std::string_view> names;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    const std::string_view entry = list.substr(0, end);
    if (const std::string_view name = entry.substr(0, entry.find(':')); !name.empty()) {
      names.push_back(name);
    }
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return names;
}

}  // namespace

DisplayVariables DisplayVariablesOfThisProcess() {
  return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

std::optional<std::string> MissingDisplayMessage(std::string_view program,
                                                 const DisplayVariables& variables) {
  const bool x11 = IsSet(variables.display);
  const bool wayland = IsSet(variables.waylandDisplay);
  const std::string needs =
      std::string(program) + " needs a graphical session (an X11 or Wayland desktop): ";
  const std::vector<std::string_view> plugins = IsSet(variables.qtPlatform)
                                                    ? PluginNames(*variables.qtPlatform)
                                                    : std::vector<std::string_view>{};
  if (plugins.empty()) {
    if (x11 || wayland) return std::nullopt;
    return needs + Describe("DISPLAY", variables.display) + " and " +
           Describe("WAYLAND_DISPLAY", variables.waylandDisplay) +
           ". Start it from a desktop session.";
  }
  for (const std::string_view plugin : plugins) {
    const Server server = ServerOf(plugin);
    if (server == Server::None || (server == Server::X11 && x11) ||
        (server == Server::Wayland && wayland)) {
      return std::nullopt;
    }
  }
  // Every plugin asked for needs a server that is not there: name the first's.
  const bool firstIsX11 = ServerOf(plugins.front()) == Server::X11;
  return needs + "QT_QPA_PLATFORM is " + *variables.qtPlatform + " and " +
         (firstIsX11 ? Describe("DISPLAY", variables.display)
                     : Describe("WAYLAND_DISPLAY", variables.waylandDisplay)) +
         ". Start it from a desktop session.";
}

bool ReportMissingDisplay(std::string_view program) {
  const std::optional<std::string> message =
      MissingDisplayMessage(program, DisplayVariablesOfThisProcess());
  if (!message) return false;
  std::fprintf(stderr, "%s\n", message->c_str());
  return true;
}

}  // namespace platform
