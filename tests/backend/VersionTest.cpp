// The version record and the version wall: reading versions, comparing them, the rates from the
// backend's multiplier, reading answers into records, the backend's address and the lock screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "backend/API.h"
#include "backend/BackendComponents.h"
#include "backend/JsonSerializationOption.h"
#include "backend/LockScreen.h"
#include "backend/VersionData.h"
#include "backend/LocalServer.h"
#include "game/ProcessState.h"

using namespace game;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using testing_support::TestWorld;

namespace {

VersionData versionOf(const std::string& s) {
  VersionData v;
  v.InitVersion(s);
  return v;
}

class VersionDataTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
  TestWorld world;
};

struct Comparison {
  const char* version;
  const char* other;
  bool sameOrLater;
};

TEST_F(VersionDataTest, IsGreaterThanMeansTheSameOrLater) {
  const Comparison cases[] = {
      {"1.2.3", "1.2.3", true},  {"1.2.2", "1.2.3", false}, {"1.2.4", "1.2.3", true},  {"2.0.0", "1.99.99", true},
      {"1.10.0", "1.9.5", true}, {"1.9.5", "1.10.0", false}, {"0.9.9", "1.0.0", false}, {"1.2.3.9", "1.2.3", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(versionOf(c.version).IsGreaterThan(versionOf(c.other)), c.sameOrLater) << c.version << " vs " << c.other;
}

TEST_F(VersionDataTest, InitVersionReadsThreeNumbersAndReportsWhatItCannotRead) {
  VersionData v = versionOf("1.2.3.4");
  EXPECT_EQ(v.version, "1.2.3.4");
  EXPECT_EQ(v.GetString(), "1.2.3");

  v = versionOf("9.9.9");
  EXPECT_THROW(v.InitVersion("1.2"), std::invalid_argument);
  EXPECT_EQ(v.version, "1.2");
  EXPECT_EQ(v.GetString(), "1.2.9");  // read up to the missing piece

  v = versionOf("9.9.9");
  try {
    v.InitVersion("1..2");
    ADD_FAILURE() << "an empty piece was read";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("minor number of the version \"1..2\" is \"\""));
  }
  EXPECT_EQ(v.GetString(), "1.9.9");

  EXPECT_THROW(versionOf("1.x.3"), std::invalid_argument);
  EXPECT_THROW(versionOf("1.2.99999999999"), std::invalid_argument);
  EXPECT_EQ(versionOf("01.2.3").GetString(), "1.2.3");
}

TEST_F(VersionDataTest, HasMinVersionComparesTheBuildWithTheOldestServed) {
  EXPECT_THROW(VersionData::HasMinVersion(), std::logic_error);
  world.engine->setVersionString("1.4.0");
  VersionData::SetCurrentVersion();
  EXPECT_THROW(VersionData::HasMinVersion(), std::logic_error);

  VersionData::SetMinVersion("1.3.9");
  EXPECT_TRUE(VersionData::HasMinVersion());
  EXPECT_THROW(VersionData::SetMinVersion("1.5"), std::invalid_argument);
  EXPECT_EQ(VersionData::minVersion->GetString(), "1.3.9");  // a bad version keeps the one before
  VersionData::SetMinVersion("1.5.0");
  EXPECT_FALSE(VersionData::HasMinVersion());
}

TEST_F(VersionDataTest, TheMultiplierSetsCostRewardAndCoinValue) {
  struct Case {
    std::int32_t mult, cost, reward;
  };
  // A negative multiplier is the backend's to choose: the rates follow it.
  for (const Case c : {Case{3, 30, 3000}, Case{0, 0, 0}, Case{-7, -70, -7000}, Case{-2147483, -21474830, -2147483000}}) {
    world.engine->log().clear();
    auto resp = std::make_shared<VersionResponse>();
    resp->currentMult = c.mult;
    VersionData::CalculateCostAndReward(resp);
    EXPECT_EQ(VersionData::versionResp, resp);
    EXPECT_EQ(VersionData::currentCost, c.cost);
    EXPECT_EQ(VersionData::currentMaxReward, c.reward);
    EXPECT_EQ(VersionData::quibPerCoin, c.mult);
    EXPECT_EQ(world.engine->log().linesStartingWith("Current Mult: "),
              std::vector<std::string>{fmt::format("Current Mult: {} Cost: {} Max Reward: {}", c.mult, c.cost, c.reward)});
  }
}

TEST_F(VersionDataTest, NoUsableMultiplierChangesNoRate) {
  auto good = std::make_shared<VersionResponse>();
  good->currentMult = 3;
  VersionData::CalculateCostAndReward(good);
  world.engine->log().clear();

  EXPECT_THROW(VersionData::CalculateCostAndReward(nullptr), std::invalid_argument);
  EXPECT_EQ(VersionData::versionResp, nullptr);
  auto tooLarge = std::make_shared<VersionResponse>();
  tooLarge->currentMult = 3'000'000;  // its reward would not fit 32 bits
  EXPECT_THROW(VersionData::CalculateCostAndReward(tooLarge), std::out_of_range);
  auto tooNegative = std::make_shared<VersionResponse>();
  tooNegative->currentMult = -2147484;
  EXPECT_THROW(VersionData::CalculateCostAndReward(tooNegative), std::out_of_range);

  EXPECT_EQ(VersionData::currentCost, 30);
  EXPECT_EQ(VersionData::currentMaxReward, 3000);
  EXPECT_EQ(VersionData::quibPerCoin, 3);
  EXPECT_THAT(world.engine->log().lines(), IsEmpty());
}

// --- Reading answers into records ---

struct Reading {
  const char* body;
  bool read;
  const char* minVersion;
  std::int32_t currentMult;
};

TEST(JsonSerializationOptionTest, PropertiesAreMatchedByExactNameAndKind) {
  const Reading cases[] = {
      {R"({"minVersion":"2.0.0","currentMult":4,"news":[1,2]})", true, "2.0.0", 4},  // extra properties ignored
      {R"({"currentMult":4})", true, "", 4},                                          // missing ones keep defaults
      {R"({"MinVersion":"2.0.0","currentmult":4})", true, "", 0},                     // names match exactly
      {R"({"minVersion":null,"currentMult":null})", true, "", 0},                     // null is no value
      {R"({"currentMult":-7})", true, "", -7},
      {"", false, "", 0},
      {R"({"currentMult":"4"})", false, "", 0},
      {R"({"currentMult":2.5})", false, "", 0},
      {R"({"currentMult":3000000000})", false, "", 0},
      {R"({"minVersion":2})", false, "", 0},
      {R"([{"currentMult":4}])", false, "", 0},
      {R"({"currentMult":4)", false, "", 0},
  };
  for (const auto& c : cases) {
    platform::Log log;
    JsonSerializationOption json(log);
    auto record = json.Deserialize<VersionResponse>(c.body);
    SCOPED_TRACE(c.body);
    ASSERT_EQ(record != nullptr, c.read);
    if (record) {
      EXPECT_EQ(record->minVersion, c.minVersion);
      EXPECT_EQ(record->currentMult, c.currentMult);
      EXPECT_EQ(log.linesStartingWith("Success: "), std::vector<std::string>{std::string("Success: ") + c.body});
    } else {
      ASSERT_THAT(log.lines(), SizeIs(1));
      EXPECT_THAT(log.lines()[0].text, StartsWith(std::string("Could not parse response ") + c.body + ". "));
    }
  }
}

TEST(JsonSerializationOptionTest, AMismatchNamesTheProperty) {
  platform::Log log;
  JsonSerializationOption json(log);
  EXPECT_EQ(json.ContentType(), "application/json");
  EXPECT_EQ(json.Deserialize<VersionResponse>(R"({"currentMult":"4"})"), nullptr);
  EXPECT_EQ(log.lines().at(0).text,
            R"(Could not parse response {"currentMult":"4"}. "currentMult": expected a whole number from -2147483648 )"
            R"(to 2147483647, found the text "4")");
}

// --- The backend's address ---

// A server's answer is held to the rules of the game's files, and no answer can make the log line
// that reports it long: a key given twice, nesting past 100 (which took the game down when described),
// a value a million letters long.
TEST(JsonSerializationOptionTest, AnswersAreHeldToTheRulesOfFilesAndReportedBriefly) {
  const std::string deepList = std::string(100000, '[') + std::string(100000, ']');
  const std::string longVersion = "1.2.3." + std::string(1 << 20, 'x');
  struct Answer {
    std::string body;
    const char* said;  // in the one line logged
  };
  const Answer refused[] = {
      {R"({"currentMult":3,"currentMult":-7})", R"(the key "currentMult" is given more than once in the answer)"},
      {R"({"a":{"b":1,"b":2},"currentMult":3})", R"(the key "b" is given more than once in the object at a)"},
      {R"({"currentMult":)" + deepList + "}", "nest more than 100 deep"},
      {R"({"minVersion":)" + deepList + "}", "nest more than 100 deep"},
      {R"({"currentMult":)" + std::string(90, '[') + std::string(90, ']') + "}", "found a list of 1 item"},
      {R"({"currentMult":")" + std::string(1 << 20, '7') + R"("})", "found the text \"7777"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.said);
    platform::Log log;
    JsonSerializationOption json(log);
    EXPECT_EQ(json.Deserialize<VersionResponse>(c.body), nullptr);
    ASSERT_THAT(log.lines(), SizeIs(1));
    EXPECT_THAT(log.lines()[0].text, HasSubstr(c.said));
    EXPECT_LT(log.lines()[0].text.size(), 2500u);
    if (c.body.size() > 1000) { EXPECT_THAT(log.lines()[0].text, HasSubstr(fmt::format("({} bytes)", c.body.size()))); }
  }
  // A version may go on past its three numbers: such an answer is read whole and shown cut.
  platform::Log log;
  JsonSerializationOption json(log);
  const std::string body = R"({"minVersion":")" + longVersion + R"("})";
  auto record = json.Deserialize<VersionResponse>(body);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->minVersion, longVersion);
  ASSERT_THAT(log.lines(), SizeIs(1));
  EXPECT_THAT(log.lines()[0].text, StartsWith(R"(Success: {"minVersion":"1.2.3.xxx)"));
  EXPECT_THAT(log.lines()[0].text, EndsWith(fmt::format("\u2026 ({} bytes)", body.size())));
  EXPECT_LT(log.lines()[0].text.size(), 1100u);
}

TEST(ApiTest, TheBaseIsTheDevStageOfTheConfiguredHost) {
  const std::pair<const char*, const char*> cases[] = {
      {"api.example.com", "https://api.example.com/dev/version"},
      {"  api.example.com  ", "https://api.example.com/dev/version"},
      {"https://api.example.com/prod/v2?x=1", "https://api.example.com/dev/version"},
      {"http://localhost:8080", "http://localhost:8080/dev/version"},
      {"http://127.0.0.2:9", "http://127.0.0.2:9/dev/version"},
      {"http://[::1]:9", "http://[::1]:9/dev/version"},
      {"localhost:8080/anything", "https://localhost:8080/dev/version"},
  };
  for (const auto& [given, url] : cases) {
    API::SetBaseUrl(given);
    EXPECT_EQ(API::Url("version"), url) << given;
  }
  for (const char* bad : {"", "ftp://api.example.com", "https://user:secret@api.example.com", "api example.com", "https://",
                          "http://api.example.com", "http://127.example.com", "http://localhost.example.com"}) {
    EXPECT_THROW(API::SetBaseUrl(bad), std::invalid_argument) << bad;
    EXPECT_EQ(API::Url("version"), "https://localhost:8080/dev/version") << bad;  // the old base stays
  }
}

// --- The version wall ---

class LockScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LockScreen::onRemoved = [this] { ++removed; };
    world.scene("MainMenu", R"({"format": 1, "objects": [
      {"name": "Wall"},
      {"name": "Menu", "components": [{"type": "LockScreen", "versionCheckWall": "Wall"}]}]})");
    world.load("MainMenu");
  }
  void TearDown() override { LockScreen::onRemoved = nullptr; }

  TestWorld world{registerBackendComponents};
  int removed = 0;
};

TEST_F(LockScreenTest, TheWallComesDownOnTheMenusFirstFrame) {
  platform::GameObject* wall = world.find("Wall");
  ASSERT_TRUE(wall->activeSelf());
  world.frames(1);
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_EQ(removed, 1);
}

TEST_F(LockScreenTest, CheckVersionLetsThePlayerInWithoutAskingTheBackend) {
  auto* lock = world.find("Menu")->getComponent<LockScreen>();
  testing_support::Outcome<bool> check(world, lock->CheckVersion());
  ASSERT_TRUE(check.done());  // it awaits nothing
  EXPECT_TRUE(check.value());
  EXPECT_EQ(world.engine->findByName("Wall"), nullptr);
  EXPECT_EQ(removed, 1);
}

}  // namespace
