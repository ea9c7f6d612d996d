#include "InstallErrors.h"

#include <cerrno>

namespace installer {
namespace {

// The DOS error code the installer's messages are keyed on; 0 for none.
int DosCode(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return 2;
    case ENAMETOOLONG:
    case EINVAL:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;
    case ENODEV:
    case ENXIO:
      return 15;
    case ENOSPC:
    case EDQUOT:
      return 101;
    default:
      return 0;
  }
}

}  // namespace

std::string OpenErrorText(int errnoValue) {
  switch (DosCode(errnoValue)) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 15:
      return "Invalid drive";
    case 101:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(errnoValue);
  }
}

}  // namespace installer
