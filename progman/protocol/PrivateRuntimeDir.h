// The one directory where this user's program-group socket and the installer's
// single-instance lock live. It must be private to the user: another account
// that could create files there could listen first on the socket, or hold the
// lock.
#pragma once

#include <sys/types.h>

#include <string>

#include "Result.h"

namespace progman::protocol {

// Where the private directory may be, in the order they are tried.
struct RuntimePlaces {
  const char* xdgRuntimeDir = nullptr;  // $XDG_RUNTIME_DIR as it is set, or null
  std::string tmpParent;                // for <tmpParent>/quelin-<uid>
  std::string cacheHome;                // for <cacheHome>/quelin-runtime
  uid_t uid = 0;                        // whose directory it is
};

// $XDG_RUNTIME_DIR when it is an absolute directory owned by `uid` with mode
// 0700. Otherwise `<tmpParent>/quelin-<uid>`, and when another account holds
// that name (a shared temporary folder lets anyone take it first)
// `<cacheHome>/quelin-runtime`: each created 0700 when missing (the cache home
// too), and taken only when it is a real directory (not a link) of `uid` with
// mode 0700 in a folder other accounts cannot change. The error says what is
// wrong with both fallbacks, naming them.
quelin::Result<std::string> PrivateRuntimeDirectory(const RuntimePlaces& places);

// The same for this process: its environment ($XDG_RUNTIME_DIR; $TMPDIR when
// absolute, else /tmp; $XDG_CACHE_HOME when absolute, else ~/.cache) and its
// real user id.
quelin::Result<std::string> PrivateRuntimeDirectory();

}  // namespace progman::protocol
