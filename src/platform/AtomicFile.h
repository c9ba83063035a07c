#pragma once
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Closes a POSIX file descriptor on every path out of a function.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() { if (fd_ >= 0) ::close(fd_); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closing can report a failed delayed write, so the result matters for a file being written.
  int close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes `text` to `file` (in the folder `dir`) so that a crash at any moment leaves either the old
// file or the new one: a temporary file beside it, flushed to the device, renamed into place, and the
// folder flushed. Returns an empty string on success, otherwise the reason for the failure.
std::string writeFileAtomically(const std::filesystem::path& dir, const std::filesystem::path& file, std::string_view text);

}  // namespace platform
