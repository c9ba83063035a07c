#pragma once
// What the fuzz targets share: a scratch folder for the files they write, and the game's content.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

// The bytes of one input as text.
inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of its own under the system's temporary folder, removed when the process ends normally.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "leapway-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder for the fuzz target");
    root_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  std::filesystem::path write(const std::string& relative, std::string_view bytes) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  // A content folder whose templates, sounds and skeletons are the game's own (linked, not copied), so
  // that a fuzzed scene can use them.
  void linkGameContent() const {
    const std::filesystem::path game = LEAPWAY_CONTENT_DIR;
    for (const char* folder : {"templates", "sounds", "skeletons"}) {
      std::filesystem::create_directories(root_ / folder);
      for (const auto& entry : std::filesystem::directory_iterator(game / folder))
        std::filesystem::create_symlink(entry.path(), root_ / folder / entry.path().filename());
    }
  }

 private:
  std::filesystem::path root_;
};

}  // namespace fuzz
