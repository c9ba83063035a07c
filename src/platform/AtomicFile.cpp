#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <system_error>

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string reasonFor(int err) { return std::generic_category().message(err); }

// Text is handed to the system in pieces of this size at least.
constexpr std::size_t kBufferBytes = 1 << 16;

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;  // a write that takes nothing would loop for ever
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Makes the rename durable: without it a power cut can bring back the old directory entry.
std::string syncFolder(const fs::path& dir) {
  FileHandle folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return fmt::format("cannot open the folder to sync it ({})", reasonFor(errno));
  // Some file systems cannot sync a folder at all; the rename is then as durable as they allow.
  if (::fsync(folder.get()) != 0 && errno != EINVAL) return fmt::format("cannot sync the folder ({})", reasonFor(errno));
  return {};
}

// Opens the temporary file afresh: a stale one from an interrupted write is replaced, never written
// through (it could be a link).
int openTemporary(const fs::path& temp, std::string& error) {
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
    error = fmt::format("cannot remove the old temporary file {} ({})", temp.string(), reasonFor(errno));
    return -1;
  }
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) error = fmt::format("cannot create the temporary file {} ({})", temp.string(), reasonFor(errno));
  return fd;
}

}  // namespace

std::string whyNotWritable(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};  // a new path (or a link to nothing, which is replaced)
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file (a device or a pipe is never written over)";
  return {};
}

// The temporary file for `file`, open for writing; throws OutputFailure when it cannot be.
int startTemporary(const fs::path& file, const fs::path& temp) {
  if (std::string why = whyNotWritable(file); !why.empty())
    throw OutputFailure(fmt::format("{} cannot be written: {}", file.string(), why));
  std::string error;
  const int fd = openTemporary(temp, error);
  if (fd < 0) throw OutputFailure(fmt::format("{} cannot be written: {}", file.string(), error));
  return fd;
}

OutputFile::OutputFile(fs::path file)
    : file_(std::move(file)), temp_(fs::path(file_) += ".tmp"), out_(startTemporary(file_, temp_)) {}

OutputFile::~OutputFile() {
  if (finished_) return;
  if (out_.valid()) out_.close();
  ::unlink(temp_.c_str());
}

void OutputFile::write(std::string_view text) {
  if (failed() || finished_) return;
  buffer_.append(text);
  if (buffer_.size() >= kBufferBytes) flushBuffer();
}

void OutputFile::flushBuffer() {
  if (int err = writeAll(out_.get(), buffer_)) error_ = fmt::format("cannot write {} ({})", temp_.string(), reasonFor(err));
  buffer_.clear();
}

std::string OutputFile::abandon(std::string reason) {
  finished_ = true;
  if (out_.valid()) out_.close();
  ::unlink(temp_.c_str());
  return reason;
}

std::string OutputFile::finish() {
  if (finished_) return error_;
  if (!failed()) flushBuffer();
  if (failed()) return abandon(error_);
  if (::fsync(out_.get()) != 0) return abandon(fmt::format("cannot flush {} to the device ({})", temp_.string(), reasonFor(errno)));
  if (int err = out_.close()) return abandon(fmt::format("cannot finish {} ({})", temp_.string(), reasonFor(err)));
  // Looked at again: what was a new path may have become something else while the file was written.
  if (std::string why = whyNotWritable(file_); !why.empty()) return abandon(fmt::format("{}: {}", file_.string(), why));
  if (::rename(temp_.c_str(), file_.c_str()) != 0)
    return abandon(fmt::format("cannot move {} into place ({})", temp_.string(), reasonFor(errno)));
  finished_ = true;
  return syncFolder(folderOf(file_));
}

std::string writeFileAtomically(const fs::path& file, std::string_view text) {
  try {
    OutputFile out(file);
    out.write(text);
    return out.finish();
  } catch (const OutputFailure& failure) {
    // The reason without the file's name, which the caller says itself.
    const std::string said = failure.what();
    const std::string prefix = file.string() + " cannot be written: ";
    return said.starts_with(prefix) ? said.substr(prefix.size()) : said;
  }
}

}  // namespace platform
