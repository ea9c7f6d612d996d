// A stream buffer that writes to a file descriptor and keeps the system's
// reason when a write fails, so that a program can say why its output did
// not arrive (a full disk, a closed pipe) whenever the failure came:
// std::cout forgets errno once a later call has touched it.
#pragma once

#include <array>
#include <streambuf>

namespace quelin {

class DescriptorOutput final : public std::streambuf {
 public:
  explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  ~DescriptorOutput() override { sync(); }
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // The errno of the first write that failed, 0 while none has. After it
  // nothing more is written; each later write fails with it in errno.
  int Failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char_type* text, std::streamsize count) override;

 private:
  bool Drain();  // what the buffer holds, written whole
  bool WriteAll(const char* bytes, std::size_t count);

  static constexpr std::size_t kBufferBytes = 64 * 1024;
  int descriptor_;
  int failure_ = 0;
  std::array<char, kBufferBytes> buffer_{};
};

}  // namespace quelin
