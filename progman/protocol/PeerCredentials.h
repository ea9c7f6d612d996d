// Who is at the other end of a connected local socket, as the kernel recorded it when
// the connection was made: the one check another account cannot fake. Both ends make it:
// the service serves only its own user, the client talks only to its own user's service.
#pragma once

#include <sys/types.h>

#include "Result.h"

namespace progman::protocol {

// The user id of the peer of the connected Unix-domain socket `fd`; an error when the
// kernel cannot say (not such a socket).
quelin::Result<uid_t> PeerUserId(int fd);

// True only when the kernel says the peer of `fd` is the account `uid`.
bool PeerIsUser(int fd, uid_t uid);

}  // namespace progman::protocol
