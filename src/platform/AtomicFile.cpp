#include "platform/AtomicFile.h"

#include <fcntl.h>

#include <system_error>

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string reasonFor(int err) { return std::generic_category().message(err); }

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Makes the rename durable: without it a power cut can bring back the old directory entry.
std::string syncFolder(const fs::path& dir) {
  FileHandle folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return fmt::format("cannot open the folder to sync it ({})", reasonFor(errno));
  // Some file systems cannot sync a folder at all; the rename is then as durable as they allow.
  if (::fsync(folder.get()) != 0 && errno != EINVAL) return fmt::format("cannot sync the folder ({})", reasonFor(errno));
  return {};
}

}  // namespace

std::string writeFileAtomically(const fs::path& dir, const fs::path& file, std::string_view text) {
  const fs::path temp = fs::path(file) += ".tmp";
  // A stale temporary from an interrupted write is replaced, never written through (it could be a link).
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
    return fmt::format("cannot remove the old temporary file {} ({})", temp.string(), reasonFor(errno));
  FileHandle out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!out.valid()) return fmt::format("cannot create the temporary file {} ({})", temp.string(), reasonFor(errno));

  auto abandon = [&](std::string reason) {
    if (out.valid()) out.close();
    ::unlink(temp.c_str());
    return reason;
  };
  if (int err = writeAll(out.get(), text)) return abandon(fmt::format("cannot write {} ({})", temp.string(), reasonFor(err)));
  if (::fsync(out.get()) != 0) return abandon(fmt::format("cannot flush {} to the device ({})", temp.string(), reasonFor(errno)));
  if (int err = out.close()) return abandon(fmt::format("cannot finish {} ({})", temp.string(), reasonFor(err)));
  if (::rename(temp.c_str(), file.c_str()) != 0)
    return abandon(fmt::format("cannot move {} into place ({})", temp.string(), reasonFor(errno)));
  return syncFolder(dir);
}

}  // namespace platform
