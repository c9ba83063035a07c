/*
 * Turns the program's arguments into an Options object, or into an exit status when the run should
 * stop at once. parseCommandLine binds each option to a field or a local, lets CLI11 parse, and
 * then passes the seed and window size through their own readers. checkCombination comes last,
 * because it looks at the filled options and at which options were given. The helpers return a
 * problem text, or nullopt when all is well, and the first problem found is the one printed.
 */
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/Options.h"
#include "progress/Practice.h"
#include "platform/Version.h"

namespace app {

namespace {

// Both bounds are inclusive and also fill in the error text of readWindowSize, so a change here
// reaches the check and the message together.
constexpr int kSmallestWindowSide = 16;
constexpr int kLargestWindowSide = 16384;

// "1920x1080" into the options; a problem text otherwise.
std::optional<std::string> readWindowSize(const std::string& text, Options& o) {
  // Reads one side, and succeeds only when the whole piece is digits and the number lies within
  // the bounds.
  auto side = [](std::string_view digits, int& out) {
    // from_chars alone would accept a leading minus and stop quietly at the first other character,
    // so anything but digits is turned away first.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // A number too large for int comes back as an error code, not as a wrapped value; 15 and 16385
    // parse but fail the bounds.
    return error == std::errc() && end == digits.data() + digits.size() && out >= kSmallestWindowSide &&
           out <= kLargestWindowSide;
  };
  // The split is at the first x: "1280x720x2" leaves "720x2" as the height, which fails the digit
  // test.
  const auto x = text.find('x');
  int width = 0, height = 0;
  if (x == std::string::npos || !side(std::string_view(text).substr(0, x), width) ||
      !side(std::string_view(text).substr(x + 1), height))
    return fmt::format("--window-size takes WIDTHxHEIGHT in pixels, each from {} to {}, such as 1280x720; found \"{}\"",
                       kSmallestWindowSide, kLargestWindowSide, text);
  // Written only after both sides have passed, so a bad size leaves the options as they were.
  o.windowWidth = width;
  o.windowHeight = height;
  return std::nullopt;
}

// A seed is a whole number that fits 64 bits; anything else would be cut or wrapped without a word.
std::optional<std::string> readSeed(const std::string& text, Options& o) {
  std::uint64_t seed = 0;
  // For an unsigned type from_chars takes no sign or leading space, so "-1" is refused.
  // 18446744073709551616, one past the largest value, gives an out-of-range error, and "12abc"
  // stops at the a, short of the end.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return fmt::format("--seed takes a whole number from 0 to {}; found \"{}\"", UINT64_MAX, text);
  o.seed = seed;
  return std::nullopt;
}

// Returns the first conflict it meets, so the order of the tests decides which message is shown.
// cli.count tells an option that was given from one left at its default. It throws for a name that
// was never registered, so renaming an option in parseCommandLine means renaming it here too.
std::optional<std::string> checkCombination(const Options& o, const CLI::App& cli) {
  const bool framesGiven = cli.count("--frames") > 0;
  // A recording holds its frames; whether the file has them is known once it is read.
  if (o.headless && !framesGiven && o.inputFile.empty()) return "--headless needs --frames N";
  if (framesGiven && !o.headless && o.screenshot.empty()) return "--frames is for --headless or --screenshot runs";
  // The name must be one practiceLevelOf recognises, since GameApp uses the same text as the start
  // scene and takes the level to practise from it.
  if (!o.practice.empty()) {
    if (!game::practiceLevelOf(o.practice))
      return "--practice takes a level's scene, Level-N with N from 1, such as Level-3; found \"" + o.practice + "\"";
    for (const char* option : {"--scene", "--replay", "--check-content", "--check-level"})
      if (cli.count(option) > 0) return std::string("--practice starts its level by itself: leave out ") + option;
  }
  // --seed, --out and --coins are missing from this list because GameApp::checkLevels hands their
  // values to the checker.
  if (!o.checkLevel.empty())
    for (const char* option : {"--headless", "--screenshot", "--scene", "--frames", "--input", "--trace", "--watch", "--record",
                               "--replay", "--check-content", "--window-size", "--practice", "--assist"})
      if (cli.count(option) > 0) return std::string("--check-level runs on its own: leave out ") + option;
  if (cli.count("--out") > 0 && o.checkLevel.empty()) return "--out is for --check-level";
  if (cli.count("--coins") > 0 && o.checkLevel.empty()) return "--coins is for --check-level";
  // GameApp::startScene puts the editor ahead of a practice level or a named scene, so without
  // this test those options would be dropped silently.
  if (!o.edit.empty())
    for (const char* option : {"--scene", "--practice", "--replay", "--check-content", "--check-level", "--request-version", "--compare-versions"})
      if (cli.count(option) > 0) return std::string("--edit starts the level editor: leave out ") + option;
  // A bare --check-content leaves the file empty and means the whole content folder, so there is
  // no path to test then.
  if (!o.checkContentFile.empty() && !std::filesystem::is_regular_file(o.checkContentFile))
    return "--check-content " + o.checkContentFile +
           (std::filesystem::exists(o.checkContentFile) ? ": not a regular file" : ": no such file");
  if (!o.replayFile.empty()) {
    if (o.headless) return "--replay plays in the window: replay without one with --headless --input FILE";
    // GameApp reads the replay file in preference to the input file, and a replay does not go
    // through its recording step, so --input and --record would have no effect here.
    for (const char* option : {"--screenshot", "--input", "--record", "--check-content"})
      if (cli.count(option) > 0) return std::string("--replay plays a recording on its own: leave out ") + option;
  }
  // A content check returns before GameApp sets up an engine, so there would be no run to trace,
  // watch or record.
  for (const char* option : {"--trace", "--watch", "--record"})
    if (cli.count(option) > 0 && o.checkContent) return std::string(option) + " is for runs of the game";
  if (cli.count("--input") > 0 && !o.headless && o.screenshot.empty()) return "--input is for --headless and --screenshot runs";
  if (o.checkContent && (o.headless || !o.screenshot.empty())) return "--check-content runs on its own";
  if (!o.compareVersions.empty() && (o.headless || o.checkContent || o.requestVersion || !o.screenshot.empty()))
    return "--compare-versions runs on its own";
  if (o.headless && !o.screenshot.empty()) return "--screenshot draws offscreen by itself: leave out --headless";
  if (cli.count("--frame-times") > 0 && (o.headless || o.checkContent || !o.screenshot.empty() || !o.checkLevel.empty()))
    return "--frame-times is for windowed runs";
  if (cli.count("--window-size") > 0 && o.checkContent) return "--window-size is for windowed, --screenshot and --headless runs";
  if (cli.count("--renderer") > 0 && (o.headless || o.checkContent || !o.screenshot.empty()))
    return "--renderer is for windowed runs (a screenshot is always drawn by the software renderer)";
  if (!o.contentDir.empty() && !std::filesystem::is_directory(o.contentDir))
    return "--content " + o.contentDir + ": no such folder";
  if (!o.inputFile.empty() && !std::filesystem::is_regular_file(o.inputFile))
    return "--input " + o.inputFile + (std::filesystem::exists(o.inputFile) ? ": not a regular file" : ": no such file");
  if (!o.replayFile.empty() && !std::filesystem::is_regular_file(o.replayFile))
    return "--replay " + o.replayFile + (std::filesystem::exists(o.replayFile) ? ": not a regular file" : ": no such file");
  return std::nullopt;
}

}  // namespace

// An empty result means the options are ready and the program goes on. A number is the status to
// exit with: 0 after help or the version, 2 after a mistake. Most options write straight into out
// during the parse, so after a failure out may be partly filled.
std::optional<int> parseCommandLine(int argc, char** argv, Options& out) {
  CLI::App cli{"Leapway: a side-scrolling runner. Tap or press Space to jump; hold to jump higher.", "leapway"};
  cli.set_version_flag("--version", std::string("Leapway ") + platform::kAppVersion);
  cli.add_flag("--headless", out.headless, "Run without a window or sound, at a fixed 1/60 s per frame");
  cli.add_option("--scene", out.scene, "Scene to start in (default: MainMenu)")
      ->check([](const std::string& name) { return name.empty() ? std::string("a scene's name is not empty") : std::string(); });
  cli.add_option("--practice", out.practice, "Practice a level (Level-N): no game over, no records but the level's best");
  // Parsed into a local and copied only if given, so out.assist can stay unset and a recording's
  // speed or the stored setting still counts. Giving 100 is therefore different from giving
  // nothing.
  int assist = 100;
  cli.add_option("--assist", assist, "Game speed in per cent for this run, 100, 85 or 70, instead of the stored setting")
      ->check(CLI::IsMember({100, 85, 70}));
  cli.add_option("--frames", out.frames, "Number of frames to run (headless and screenshot runs)")->check(CLI::Range(1, 100000000));
  // Kept as text for readSeed, which sets the exact rules and the message.
  std::string seed;
  cli.add_option("--seed", seed, "Seed of the random generator, for repeatable runs (0 to 18446744073709551615)");
  cli.add_option("--content", out.contentDir, "Content folder to use instead of the game's own");
  cli.add_option("--data-dir", out.dataDir, "Folder for records and settings instead of the user's data folder");
  cli.add_option("--input", out.inputFile, "Scripted input for a headless or screenshot run (JSON, see docs/runs.md)");
  cli.add_option("--trace", out.traceFile, "Write a JSON-lines trace of the run to this file");
  cli.add_option("--watch", out.watch, "Name of an object whose place, active flag, scale, rotation and text go into the trace (repeatable)");
  cli.add_option("--record", out.recordFile, "Write what the player did, with the seed and scene, as an input file");
  cli.add_option("--replay", out.replayFile, "Play a recording (an input file written by --record) in the window");
  cli.add_option("--check-level", out.checkLevel,
                 "Prove a level (its scene name or a scene file NAME.json) or all levels can be finished, headless");
  cli.add_option("--edit", out.edit, "Start in the level editor with a new level (new) or a saved one (its name)")
      ->check([](const std::string& name) { return name.empty() ? std::string("--edit takes new or a saved level's name") : std::string(); });
  cli.add_option("--out", out.outDir, "Folder for the finishing input files of --check-level");
  cli.add_flag("--coins", out.mostCoins, "With --check-level: look for the run with the most coins and report its tally's tier");
  cli.add_option("--screenshot", out.screenshot, "Draw offscreen and save the last frame as PNG to this file");
  cli.add_option("--frame-times", out.frameTimesFile, "Write the length of every frame of a windowed run to this file, in ms");
  std::string windowSize;
  cli.add_option("--window-size", windowSize, "Size of the window or screenshot in pixels, WIDTHxHEIGHT (default 1280x720)");
  cli.add_flag("--request-version", out.requestVersion, "Ask the backend for its version record once and print the answer");
  // Exactly two values are required; GameApp::run reads elements 0 and 1 without looking at the
  // size.
  cli.add_option("--compare-versions", out.compareVersions, "Read two versions A B (major.minor.bug) and compare them both ways")
      ->expected(2);
  cli.add_option("--backend-url", out.backendUrl, "Address of the backend service instead of the one in content/settings.json");
  // The file is optional, so an empty name does not show that the option is absent;
  // out.checkContent is set from the count after the parse.
  cli.add_option("--check-content", out.checkContentFile,
                 "Check every scene and template of the content folder, or one scene FILE, and report all problems")
      ->expected(0, 1);
  cli.add_flag("--describe-components", out.describeComponents, "Print the reference of every component scene files can use (Markdown)");
  cli.add_flag("--dev", out.dev, "Developer mode (developer keys and marker)");
  cli.add_flag("--p2e", out.p2e, "Play-to-earn mode of the lobby");
  cli.add_option("--renderer", out.renderer,
                 "Drawing in a window: auto (SDL's software renderer where OpenGL is a software rasteriser), software or accelerated")
      ->check(CLI::IsMember({"auto", "software", "accelerated"}));
  cli.add_option("--wallet", out.wallet, "Wallet for the play-to-earn lobby: dev (the development wallet: no network, no money)")
      ->check(CLI::IsMember({"dev"}));

  try {
    // CLI11 reports help and version requests by throwing too. Both types derive from ParseError,
    // so their handlers must stand before the general one, or --help would end as an error with
    // status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "leapway: %s\nRun leapway --help for the options.\n", e.what());
    return 2;
  }
  std::optional<std::string> problem;
  // Lets GameApp tell a size that was asked for from the default: a recording's window size is
  // used only when this is false.
  out.windowSizeGiven = cli.count("--window-size") > 0;
  if (cli.count("--assist") > 0) out.assist = assist;
  // Must be set before checkCombination runs, which reads it in several tests.
  out.checkContent = cli.count("--check-content") > 0;
  // Each later step is skipped once a problem is found: with a bad seed and a bad window size,
  // only the seed is reported.
  if (cli.count("--seed") > 0) problem = readSeed(seed, out);
  if (!problem && out.windowSizeGiven) problem = readWindowSize(windowSize, out);
  if (!problem) problem = checkCombination(out, cli);
  if (problem) {
    std::fprintf(stderr, "leapway: %s\nRun leapway --help for the options.\n", problem->c_str());
    return 2;
  }
  return std::nullopt;
}

}  // namespace app
