#include "DescriptorOutput.h"

#include <unistd.h>

#include <cerrno>

namespace quelin {

bool DescriptorOutput::WriteAll(const char* bytes, std::size_t count) {
  if (failure_) {
    errno = failure_;
    return false;
  }
  while (count > 0) {
    const ssize_t written = ::write(descriptor_, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failure_ = written < 0 ? errno : EIO;
      errno = failure_;
      return false;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool DescriptorOutput::Drain() {
  const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return WriteAll(buffer_.data(), held);
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DescriptorOutput::sync() {
  return Drain() ? 0 : -1;
}

std::streamsize DescriptorOutput::xsputn(const char_type* text, std::streamsize count) {
  const std::size_t room = static_cast<std::size_t>(epptr() - pptr());
  const std::size_t size = static_cast<std::size_t>(count);
  if (size <= room) {
    traits_type::copy(pptr(), text, size);
    pbump(static_cast<int>(size));
    return count;
  }
  // Larger than what is left: what is held first, then the text itself.
  if (!Drain() || !WriteAll(text, size)) return 0;
  return count;
}

}  // namespace quelin
