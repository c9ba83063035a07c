// Every action of the game is heard: a recording played in a window, with SDL's disk audio driver
// writing what the player would hear to a file, has a sound starting within 50 ms of each button press
// and slider move, jump, landing, enemy waking, stomp, death and tick of the tally's bar.
//
// The course (fixtures/sounds) is short and built from the game's own templates: the recording pauses,
// moves the effects slider, taps and holds jumps, stomps a walker, falls into a pit, retries, runs into a
// walker, retries and finishes, so the tally fills. The music is switched off in a copy of the content
// so that it does not hide the onsets. The replay runs at real speed, so the sound device's clock and the
// game's are matched by a straight line fitted to the onsets, moved near each event by where its
// neighbours' sounds lie, before the event's own sound is looked for.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

namespace fs = std::filesystem;

constexpr double kRate = 44100;     // the mixer's rate, which the disk driver keeps
constexpr double kWindow = 0.005;   // seconds of sound per loudness reading
constexpr double kTolerance = 0.05;

struct Happening {
  int frame;
  std::string what;
};

// The game's content with its music switched off, and the test course among its scenes.
fs::path contentWithoutMusic(const TempDir& dir) {
  const fs::path content = dir.path() / "content";
  fs::copy(LEAPWAY_SOURCE_DIR "/content", content, fs::copy_options::recursive);
  fs::copy_file(LEAPWAY_TEST_FIXTURES "/sounds/scenes/Sounds.json", content / "scenes" / "Sounds.json");
  const fs::path systems = content / "templates" / "Systems.json";
  auto json = nlohmann::json::parse(readFile(systems));
  for (auto& child : json["object"]["children"])
    for (auto& component : child["components"])
      if (component["type"] == "AudioManager") component["playMusic"] = false;
  std::ofstream(systems) << json.dump(2);
  return content;
}

// Loudness of the mix, one reading per kWindow seconds, from the disk driver's interleaved stereo floats:
// of the sound itself, and of its changes from sample to sample, in which a click or a tick stands out from
// a low tone still ringing.
struct Loudness {
  std::vector<double> plain, sharp;
};

Loudness loudness(const fs::path& raw) {
  const std::string bytes = readFile(raw);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  const auto perWindow = static_cast<std::size_t>(kRate * kWindow);
  Loudness out;
  double last = 0;
  for (std::size_t start = 0; (start + perWindow) * 2 <= samples.size(); start += perWindow) {
    double plain = 0, sharp = 0;
    for (std::size_t i = start; i < start + perWindow; ++i) {
      const double mono = (samples[2 * i] + samples[2 * i + 1]) * 0.5;
      plain += mono * mono;
      sharp += (mono - last) * (mono - last);
      last = mono;
    }
    out.plain.push_back(std::sqrt(plain / static_cast<double>(perWindow)));
    out.sharp.push_back(std::sqrt(sharp / static_cast<double>(perWindow)));
  }
  return out;
}

// The readings where a sound starts: well above the loudest of the 20 ms before.
void risesOf(const std::vector<double>& level, double floor, std::vector<std::size_t>& out) {
  for (std::size_t i = 4; i < level.size(); ++i) {
    const double before = *std::max_element(level.begin() + static_cast<long>(i) - 4, level.begin() + static_cast<long>(i));
    if (level[i] > 1.5 * before + floor) out.push_back(i);
  }
}

// Where sounds start, in seconds of the file: a rise of either loudness, those within 10 ms taken as one.
std::vector<double> onsets(const Loudness& level) {
  std::vector<std::size_t> rises;
  risesOf(level.plain, 0.003, rises);
  risesOf(level.sharp, 0.0015, rises);
  std::sort(rises.begin(), rises.end());
  std::vector<double> out;
  std::size_t last = 0;
  for (std::size_t i : rises)
    if (out.empty() || i - last > 2) {
      out.push_back(static_cast<double>(i) * kWindow);
      last = i;
    }
  return out;
}

// What happened, frame by frame, that should be heard: from the recording (presses on buttons and the
// slider) and from the trace (the rest). A hop off a stomped enemy or after a retry is no jump of its own.
std::vector<Happening> happenings(const nlohmann::json& recording, const Trace& t) {
  std::vector<Happening> out;
  std::vector<int> jumpPresses;
  for (const auto& e : recording["events"]) {
    if (e.value("mouse", -1) == 0 && e["state"] == "down") out.push_back({e["frame"], "press"});
    if (e.value("button", "") == "Jump" && e["state"] == "down") jumpPresses.push_back(e["frame"]);
  }
  for (std::size_t i = 1; i < t.frames.size(); ++i) {
    const auto &a = t.frames[i - 1], &b = t.frames[i];
    const int frame = b["frame"];
    const std::string before = a["player"]["animation"], now = b["player"]["animation"];
    const bool pressed = std::any_of(jumpPresses.begin(), jumpPresses.end(), [&](int p) { return frame >= p && frame - p <= 6; });
    if (now == "003_jump" && before != "003_jump" && pressed) out.push_back({frame, "jump"});
    if (now == "002_run" && (before == "003_jump" || before == "004_fall") && !b["Player"]["isDead"].get<bool>())
      out.push_back({frame, "landing"});
    if (b["Player"]["isDead"].get<bool>() && !a["Player"]["isDead"].get<bool>()) out.push_back({frame, "death"});
    for (std::size_t k = 0; k < b["enemies"].size(); ++k) {
      if (b["enemies"][k]["enemyTriggered"].get<bool>() && !a["enemies"][k]["enemyTriggered"].get<bool>())
        out.push_back({frame, "enemy waking"});
      if (b["enemies"][k]["isDead"].get<bool>() && !a["enemies"][k]["isDead"].get<bool>()) out.push_back({frame, "stomp"});
    }
    // The tally ticks as its bar passes each tenth of its 300 units.
    if (b["HUD"].contains("tallyBar") && b["HUD"]["tallyBar"].get<double>() >= 30 &&
        !(a["HUD"].contains("tallyBar") && a["HUD"]["tallyBar"].get<double>() >= 30))
      out.push_back({frame, "tally"});
  }
  return out;
}

// A text for inside single quotes of the shell.
std::string escapeQuotes(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out;
}

double nearestOnset(const std::vector<double>& onsets, double t) {
  const auto at = std::lower_bound(onsets.begin(), onsets.end(), t);
  double best = 1e9;
  if (at != onsets.end()) best = *at;
  if (at != onsets.begin() && t - *(at - 1) < best - t) best = *(at - 1);
  return best;
}

// The sound file's time of a game time: rate and offset of the line that lines the onsets up with what
// happened (the device's clock is not the game's: the disk driver writes a buffer every whole millisecond).
struct Clock {
  double rate = 1, offset = 0;
  double at(int frame) const { return frame / 60.0 * rate + offset; }
};

Clock matchClocks(const std::vector<Happening>& happened, const std::vector<double>& heard) {
  Clock best;
  int bestMatches = -1;
  for (int r = -20; r <= 20; ++r)
    for (int k = 0; k <= 2000; ++k) {
      const Clock c{1 + r * 0.0005, k * 0.002};
      int matches = 0;
      for (const auto& h : happened) matches += std::abs(nearestOnset(heard, c.at(h.frame)) - c.at(h.frame)) <= kTolerance;
      if (matches > bestMatches) bestMatches = matches, best = c;
    }
  for (int round = 0; round < 3; ++round) {  // least squares over the pairs that line up
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& h : happened) {
      const double onset = nearestOnset(heard, best.at(h.frame));
      if (std::abs(onset - best.at(h.frame)) > 0.08) continue;
      const double x = h.frame / 60.0;
      n += 1, sx += x, sy += onset, sxx += x * x, sxy += x * onset;
    }
    if (n < 2) break;
    best.rate = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    best.offset = (sy - best.rate * sx) / n;
  }
  return best;
}

// The sound file's time of one happening: the line moved by how far, in the middle, the sounds of the
// happenings within 3 s of it lie from the line. A busy machine may hold the game's frames or the sound
// device back for a moment, after which the line fitted to the whole replay misses by that much. The
// happening's own sound is left out, so that only its neighbours say where it should be heard.
double expectedAt(const Clock& clock, const std::vector<Happening>& happened, const std::vector<double>& heard, std::size_t index) {
  const double at = clock.at(happened[index].frame);
  std::vector<double> shifts;
  for (std::size_t i = 0; i < happened.size(); ++i) {
    const double t = clock.at(happened[i].frame);
    if (happened[i].frame == happened[index].frame || std::abs(t - at) > 3) continue;
    const double off = nearestOnset(heard, t) - t;
    if (std::abs(off) <= 0.3) shifts.push_back(off);
  }
  if (shifts.empty()) return at;
  std::nth_element(shifts.begin(), shifts.begin() + static_cast<long>(shifts.size() / 2), shifts.end());
  return at + shifts[shifts.size() / 2];
}

// Plays the recording in a window with the disk driver, a small one (the pointer positions stay those of the
// recorded window) so that drawing takes little of the frame. A replay shows its last picture until it is
// closed: it is closed (as a player closes the window) once the trace holds nearly all its frames and a
// moment has passed for the last ones, or after two minutes whatever happened.
testing_support::ProgramResult replayHeard(const fs::path& content, const fs::path& recording, const fs::path& trace,
                                           const fs::path& raw, int frames) {
  const std::string game = std::string("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='") + raw.string() + "' '" + LEAPWAY_BINARY +
                           "' --content '" + content.string() + "' --data-dir '" + (content.parent_path() / "data").string() +
                           "' --replay '" + recording.string() + "' --window-size 320x180 --trace '" + trace.string() + "'";
  const std::string wait = "for i in $(seq 1200); do [ \"$(grep -c '\"type\":\"frame\"' '" + trace.string() +
                           "' 2>/dev/null)\" -ge " + std::to_string(frames - 10) + " ] && break; sleep 0.1; done; sleep 1";
  const std::string command = "sh -c '" + escapeQuotes(game + " & game=$!; " + wait + "; kill -TERM $game; wait $game") + "' 2>&1";
  testing_support::ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(HeardSounds, EveryActionOfAReplayIsHeardWithin50Milliseconds) {
  TempDir dir;
  const fs::path content = contentWithoutMusic(dir);
  const fs::path recordingFile = LEAPWAY_TEST_FIXTURES "/sounds/sounds-replay.json";
  const auto recording = nlohmann::json::parse(readFile(recordingFile));
  const fs::path raw = dir.path() / "heard.raw", trace = dir.path() / "t.jsonl";
  const int frames = recording["frames"].get<int>();
  const auto r = replayHeard(content, recordingFile, trace, raw, frames);
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace.string());
  ASSERT_EQ(t.frames.size(), recording["frames"].get<std::size_t>()) << "the whole recording was played";

  const std::vector<Happening> happened = happenings(recording, t);
  for (const char* kind : {"press", "jump", "landing", "enemy waking", "stomp", "death", "tally"})
    EXPECT_TRUE(std::any_of(happened.begin(), happened.end(), [&](const Happening& h) { return h.what == kind; }))
        << "the course has a " << kind;
  const std::vector<double> heard = onsets(loudness(raw));
  const Clock clock = matchClocks(happened, heard);
  EXPECT_NEAR(clock.rate, 1, 0.01);
  for (std::size_t i = 0; i < happened.size(); ++i) {
    const Happening& h = happened[i];
    const double at = expectedAt(clock, happened, heard, i);
    EXPECT_LE(std::abs(nearestOnset(heard, at) - at), kTolerance)
        << h.what << " at frame " << h.frame << ": the nearest sound starts " << std::lround((nearestOnset(heard, at) - at) * 1000)
        << " ms away";
  }
}

}  // namespace
