#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The lines of a trace file, split into frame lines and log lines.
struct Trace {
  std::vector<nlohmann::json> frames;
  std::vector<nlohmann::json> logs;

  static Trace read(const std::string& file) {
    Trace t;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      (j["type"] == "frame" ? t.frames : t.logs).push_back(std::move(j));
    }
    return t;
  }
  const nlohmann::json& frame(int number) const { return frames.at(static_cast<std::size_t>(number - 1)); }
  // The first frame for which `pred` holds, or 0.
  template <class Pred>
  int firstFrame(Pred pred) const {
    for (const auto& f : frames)
      if (pred(f)) return f["frame"].get<int>();
    return 0;
  }
};

}  // namespace testing_support
