#pragma once
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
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

// A file the game writes could not be written: a run that was asked for it ends with status 1.
class OutputFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why `file` cannot be written over, or "" when it can: it must be a regular file (a link to one
// counts) or not exist yet. A device, a pipe or a folder is never replaced by what the game writes.
std::string whyNotWritable(const std::filesystem::path& file);

// A file written whole or not at all, so that a crash at any moment leaves either the old file or the
// new one: the text goes to a temporary file beside it ("NAME.tmp"), which is flushed to the device and
// renamed into place by finish(), and the folder is flushed. A file written as a run goes (a trace)
// takes its place only when the run ends.
class OutputFile {
 public:
  // Starts the temporary file; throws OutputFailure naming the file when the target is refused
  // (whyNotWritable) or the temporary file cannot be made.
  explicit OutputFile(std::filesystem::path file);
  // Without finish(), the temporary file is removed and the target is left as it was.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Adds `text`; the first failed write is kept (and said by finish()), later text is dropped.
  void write(std::string_view text);
  bool failed() const { return !error_.empty(); }
  // Writes the rest, moves the file into place and returns "", or returns why it could not (the target
  // is then as it was).
  std::string finish();
  const std::filesystem::path& path() const { return file_; }

 private:
  void flushBuffer();
  std::string abandon(std::string reason);

  std::filesystem::path file_;
  std::filesystem::path temp_;
  FileHandle out_;
  std::string buffer_;
  std::string error_;
  bool finished_ = false;
};

// Writes `text` to `file` with an OutputFile. Returns an empty string on success, otherwise the reason
// for the failure.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view text);

}  // namespace platform
