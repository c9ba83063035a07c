// docs/architecture.md shows how often each folder of the source includes another; the table must be the
// tree's own, so that a new loop between folders shows up in review.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>


namespace {

namespace fs = std::filesystem;

// From the engine up to the program; a folder's subfolders count as the folder.
const std::array<std::string, 13> kFolders = {"platform", "backend",  "game",  "audio",   "player", "level", "scenery",
                                              "ui",       "progress", "trace", "checker", "editor", "app"};

using Counts = std::map<std::pair<std::string, std::string>, int>;

Counts countIncludes(const fs::path& src) {
  static const std::regex include(R"(^\s*#\s*include\s+"([a-z]+)/)");
  Counts counts;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inl")) continue;
    const std::string from = fs::relative(entry.path(), src).begin()->string();
    std::ifstream in(entry.path());
    std::smatch m;
    for (std::string line; std::getline(in, line);)
      if (std::regex_search(line, m, include) && m[1] != from) ++counts[{from, m[1]}];
  }
  return counts;
}

std::string tableOf(const Counts& counts) {
  std::ostringstream out;
  out << "| includes → |";
  for (const auto& to : kFolders) out << " `" << to << "` |";
  out << "\n|---|";
  for (std::size_t i = 0; i < kFolders.size(); ++i) out << "---:|";
  out << "\n";
  for (const auto& from : kFolders) {
    out << "| `" << from << "` |";
    for (const auto& to : kFolders) {
      const auto it = counts.find({from, to});
      out << " " << (from == to ? "·" : std::to_string(it == counts.end() ? 0 : it->second)) << " |";
    }
    out << "\n";
  }
  return out.str();
}

// The table's lines in the document: those starting with '|' after the section's heading.
std::string documentedTable(const fs::path& doc) {
  std::ifstream in(doc);
  std::string line, table;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) == 0) inSection = line == "### Include counts between folders";
    else if (inSection && line.rfind("|", 0) == 0) table += line + "\n";
  }
  return table;
}

}  // namespace

TEST(Docs, IncludeCountsBetweenFoldersAreTheTreesOwn) {
  const fs::path root = LEAPWAY_SOURCE_DIR;
  const Counts counts = countIncludes(root / "src");
  const std::string table = tableOf(counts);
  EXPECT_TRUE(documentedTable(root / "docs/architecture.md") == table)
      << "put this table under \"Include counts between folders\" in docs/architecture.md:\n" << table;
  // Every folder of the source has its place in the table.
  for (const auto& entry : fs::directory_iterator(root / "src")) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_NE(std::find(kFolders.begin(), kFolders.end(), name), kFolders.end())
        << "src/" << name << " is not in the table: give it its place in kFolders";
  }
  // The engine knows nothing of the game.
  for (const auto& to : kFolders) {
    if (to == "platform") continue;
    EXPECT_EQ(counts.count({"platform", to}), 0u) << "platform includes " << to;
  }
}
