// Where a program-group service listens: one place for the rule, so the service and its
// clients always meet at the same socket. Clients send NUL-terminated command texts on it
// and read one answer line for each.
#pragma once

#include <string>
#include <string_view>

#include "Result.h"

namespace progman::protocol {

// The service's name: the socket's, and the program's a client starts when none answers.
inline constexpr std::string_view kServiceName = "ProgMan";

// What a client that starts the service program names the file its error output goes to,
// beside the socket: this, the service's name, then "<client's process id>-XXXXXX", so that
// a later client can tell the leftover of one that was killed.
inline constexpr std::string_view kStartLogSuffix = "-start-";

// <the user's private runtime directory>/<service>; an error when there is no private
// directory, since anyone could then be listening where we would look.
quelin::Result<std::string> ServiceSocketPath(std::string_view service);

}  // namespace progman::protocol
