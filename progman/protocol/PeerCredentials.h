// Who is at the other end of a connected local socket, as the kernel recorded it when
// the connection was made: the one check another account cannot fake. Both ends make it:
// the service serves only its own user, the client talks only to its own user's service.
#pragma once

#include <sys/types.h>

namespace progman::protocol {

// True only when the kernel says the peer of the connected Unix-domain socket `fd` is the
// account `uid`; false too when it cannot say (not such a socket).
bool PeerIsUser(int fd, uid_t uid);

}  // namespace progman::protocol
