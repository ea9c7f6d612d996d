#include "PeerCredentials.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace progman::protocol {

quelin::Result<uid_t> PeerUserId(int fd) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
    return quelin::Fail(std::string("cannot ask who the peer is: ") + std::strerror(errno));
  if (size != sizeof credentials) return quelin::Fail("the kernel gave no peer credentials");
  return credentials.uid;
}

bool PeerIsUser(int fd, uid_t uid) {
  const quelin::Result<uid_t> peer = PeerUserId(fd);
  return peer && *peer == uid;
}

}  // namespace progman::protocol
