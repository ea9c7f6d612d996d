#include "PeerCredentials.h"

#include <sys/socket.h>

namespace progman::protocol {

bool PeerIsUser(int fd, uid_t uid) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         size == sizeof credentials && credentials.uid == uid;
}

}  // namespace progman::protocol
