/*
 * Parses dotted version strings into three numbers, compares them, and keeps the process-wide
 * versions and play-to-earn rates. A string is split into pieces, each piece is converted
 * strictly, and the numbers land in a VersionData. Both version setters must have succeeded before
 * HasMinVersion can compare. The rates come separately, from a backend record's multiplier.
 */
#include "backend/VersionData.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace game {

namespace {

// The pieces are views into the caller's characters, so that string must outlive them. Empty
// pieces are kept: "1..3" gives "1", "" and "3", and an empty string gives one empty piece.
std::vector<std::string_view> splitAtDots(std::string_view s) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t dot = s.find('.', start);
    pieces.push_back(s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return pieces;
    start = dot + 1;
  }
}

std::int32_t parsePiece(const std::string& version, const std::vector<std::string_view>& pieces, std::size_t index) {
  static constexpr const char* kNames[] = {"major", "minor", "bug"};
  if (index >= pieces.size())
    throw std::invalid_argument(
        fmt::format("The version {} has {} part(s); a version is major.minor.bug, such as 1.2.3", platform::quotedText(version),
                    pieces.size()));
  const std::string_view piece = pieces[index];
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The end check rejects trailing characters: "3b" parses as 3 but stops before the "b". A number
  // too large for 32 bits is caught through `ec`.
  if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
    throw std::invalid_argument(fmt::format("The {} number of the version {} is {}, not a whole number", kNames[index],
                                            platform::quotedText(version), platform::quotedText(piece)));
  return value;
}

}  // namespace

std::optional<VersionData> VersionData::currentVersion;
std::optional<VersionData> VersionData::minVersion;
const platform::ProcessWide VersionData::processWide{currentVersion, minVersion,       versionResp,
                                                     currentCost,    currentMaxReward, quibPerCoin};

void VersionData::InitVersion(const std::string& s) {
  version = s;
  const auto pieces = splitAtDots(s);
  majorVersion = parsePiece(s, pieces, 0);
  minorVersion = parsePiece(s, pieces, 1);
  bugVersion = parsePiece(s, pieces, 2);
}

bool VersionData::IsGreaterThan(const VersionData& other) const {
  // Tuples compare left to right, so the first differing number decides: 1.10.0 against 1.9.5 is
  // settled by 10 over 9, and the bug numbers are not looked at.
  return std::tie(majorVersion, minorVersion, bugVersion) >= std::tie(other.majorVersion, other.minorVersion, other.bugVersion);
}

std::string VersionData::GetString() const { return fmt::format("{}.{}.{}", majorVersion, minorVersion, bugVersion); }

void VersionData::SetCurrentVersion() {
  VersionData v;
  v.InitVersion(platform::Engine::current().versionString());
  currentVersion = v;
}

// Parsing goes into a local first, so a throw from InitVersion leaves `minVersion` untouched.
void VersionData::SetMinVersion(const std::string& s) {
  VersionData v;
  v.InitVersion(s);
  minVersion = v;
}

bool VersionData::HasMinVersion() {
  if (!currentVersion) throw std::logic_error("The game's own version is not set");
  if (!minVersion) throw std::logic_error("The oldest version the backend serves is not known yet");
  return currentVersion->IsGreaterThan(*minVersion);
}

void VersionData::CalculateCostAndReward(std::shared_ptr<VersionResponse> resp) {
  // Stored ahead of both checks, so `versionResp` changes even when the call throws.
  versionResp = resp;
  if (!resp) throw std::invalid_argument("No version record from the backend: the play-to-earn rates stay as they are");
  const std::int32_t mult = resp->currentMult;
  // A negative multiplier is the backend's to choose; one whose reward passes 32 bits would wrap round.
  constexpr std::int32_t kMaxMult = std::numeric_limits<std::int32_t>::max() / 1000;
  // Division truncates toward zero, so the limits are -2147483 and 2147483; 2147483 * 1000 still
  // fits, while 2147484 * 1000 would not.
  constexpr std::int32_t kMinMult = std::numeric_limits<std::int32_t>::min() / 1000;
  if (mult < kMinMult || mult > kMaxMult)
    throw std::out_of_range(fmt::format("The backend's multiplier {} is outside {} to {}: the play-to-earn rates stay as they are",
                                        mult, kMinMult, kMaxMult));
  // A multiplier of 3 gives cost 30, maximum reward 3000 and 3 per coin.
  currentCost = mult * 10;
  currentMaxReward = mult * 1000;
  quibPerCoin = mult;
  // The rates are already set here; without a current engine only the log line is skipped.
  if (auto* engine = platform::Engine::currentOrNull())
    engine->log().info(fmt::format("Current Mult: {} Cost: {} Max Reward: {}", mult, currentCost, currentMaxReward));
}

}  // namespace game
