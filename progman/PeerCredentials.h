// Who is at the other end of a connected local socket, as the kernel recorded it when
// the connection was made: the one check another account cannot fake.
#pragma once

#include <sys/types.h>

#include <optional>

namespace progman {

// The user id of the peer of the connected Unix-domain socket `fd`; nullopt when the
// kernel cannot say (not such a socket).
std::optional<uid_t> PeerUserId(int fd);

}  // namespace progman
