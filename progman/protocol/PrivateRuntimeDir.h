// The one directory where this user's program-group socket and the installer's
// single-instance lock live. It must be private to the user: another account
// that could create files there could listen first on the socket, or hold the
// lock.
#pragma once

#include <sys/types.h>

#include <string>

#include "Result.h"

namespace progman::protocol {

// $XDG_RUNTIME_DIR when it is an absolute directory owned by `uid` with mode
// 0700; otherwise `<tmpParent>/quelin-<uid>`, created 0700 when missing and
// refused unless it is a real directory (not a link) of `uid` with mode 0700.
// The error says what is wrong, naming the path.
quelin::Result<std::string> PrivateRuntimeDirectory(const char* xdgRuntimeDir,
                                                    const std::string& tmpParent, uid_t uid);

// The same for this process: its environment ($XDG_RUNTIME_DIR, and $TMPDIR
// when absolute, else /tmp) and its real user id.
quelin::Result<std::string> PrivateRuntimeDirectory();

}  // namespace progman::protocol
