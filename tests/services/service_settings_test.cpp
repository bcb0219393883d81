/*
 * Checks validateServiceSettings and makeLocalServices, which turn key and value settings into
 * typed ids and then into running services. Most cases start from goodSettings, change one key and
 * expect exactly one error, so a failure points at one rule. Error lines must name the key without
 * revealing the value. The later tests validate the real config file and build the whole set of
 * services, which comes back complete or not at all.
 */
#include "platform/services/service_settings.h"

#include <gtest/gtest.h>

#include "platform/services/services.h"
#include "services_test_support.h"

using platform::ServiceSettings;
using platform::Settings;
using platform::validateServiceSettings;

namespace {

// 5 + 81 = 86 characters, the only accepted length. The prefix mixes upper case, lower case, a
// digit, '-' and '_' so that each permitted kind of character is exercised.
const std::string kGoodKey = std::string("Ab0-_") + std::string(81, 'z');

// Holds just the six required settings. Numbers and switches are left out, and validation still
// passes, so those are optional. A new required setting must be added here, or the tests built on
// this will see an extra error.
Settings goodSettings() {
  Settings s;
  s.set("ads.sdk_key", kGoodKey);
  s.set("ads.interstitial_unit", "0123456789abcdef");
  s.set("ads.rewarded_unit", "fedcba9876543210");
  s.set("ads.banner_unit", "00000000ffffffff");
  s.set("leaderboard.high_score_id", "Board_id-123456789");
  s.set("store.url", "https://store.example.com/apps/splodge-pop");
  return s;
}

TEST(ServiceSettingsTest, GoodValuesPassAndAreCopiedOut) {
  ServiceSettings out;
  EXPECT_TRUE(validateServiceSettings(goodSettings(), out).empty());
  EXPECT_EQ(out.sdkKey, kGoodKey);
  EXPECT_EQ(out.interstitialAdId, "0123456789abcdef");
  EXPECT_EQ(out.rewardedAdId, "fedcba9876543210");
  EXPECT_EQ(out.bannerAdUnitId, "00000000ffffffff");
  EXPECT_EQ(out.leaderboardId, "Board_id-123456789");
  EXPECT_EQ(out.storeUrl, "https://store.example.com/apps/splodge-pop");
}

TEST(ServiceSettingsTest, EachBadValueGivesOneLineNamingTheKeyButNotTheValue) {
  struct Case {
    const char* key;
    std::string value;
    bool unset = false;      // the key is removed
    bool leakCheck = true;   // false where the rule's own text contains the value
  };
  const Case cases[] = {
      {"ads.sdk_key", kGoodKey.substr(1)},                    // 85 characters
      {"ads.sdk_key", kGoodKey + "Q"},                        // 87
      {"ads.sdk_key", kGoodKey.substr(1) + "="},              // 86, '=' not URL-safe
      {"ads.sdk_key", kGoodKey.substr(1) + "+"},
      {"ads.sdk_key", "", true},
      {"ads.interstitial_unit", "0123456789ABCDEF"},           // upper case
      {"ads.interstitial_unit", "0123456789abcdeg"},           // not hex
      {"ads.interstitial_unit", "0123456789abcde"},            // 15 digits
      {"ads.rewarded_unit", "0123456789abcdef0"},              // 17 digits
      {"ads.rewarded_unit", "", false},                        // set but empty
      {"ads.banner_unit", "0x23456789abcdef"},
      {"ads.banner_unit", "", true},
      {"leaderboard.high_score_id", "Board_id-12345678"},      // 17
      {"leaderboard.high_score_id", "Board_id-123456789X"},    // 19
      {"leaderboard.high_score_id", "Board id-123456789"},     // space
      {"store.url", "http://store.example.com/apps/splodge"},
      {"store.url", "https://", false, false},
      {"store.url", "HTTPS://store.example.com/apps/splodge"},
      {"store.url", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = '" + c.value + "'");
    Settings s = goodSettings();
    if (c.unset) {
      Settings copy;
      // Copies everything except the key under test, so the setting is truly absent rather than
      // present with an empty value.
      for (const auto& [k, v] : s.all())
        if (k != c.key) copy.set(k, v);
      s = copy;
    } else {
      s.set(c.key, c.value);
    }
    ServiceSettings out;
    auto errors = validateServiceSettings(s, out);
    // Must stay an ASSERT: the lines below read errors[0], which needs at least one entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
    // Very short values are skipped because they could turn up in an error message by chance.
    if (c.leakCheck && c.value.size() >= 4) {
      EXPECT_EQ(errors[0].find(c.value), std::string::npos) << errors[0];
    }
    // No run of the secret longer than a few characters shows up either.
    if (c.leakCheck && c.value.size() >= 12) {
      // Catches a message that quotes only part of the value. The 12 character minimum guarantees
      // a full ten from index 2: "0123456789abcde" is searched for as "23456789ab".
      EXPECT_EQ(errors[0].find(c.value.substr(2, 10)), std::string::npos) << errors[0];
    }
  }
}

// A number that would stall play (an ad that never closes), overflow a counter or not be a
// number at all stops the start with the key named; good and boundary values pass.
TEST(ServiceSettingsTest, NumbersAndSwitchesOutsideTheirBoundsAreStartUpErrors) {
  struct Case { const char* key; const char* value; bool good; };
  // Pairs of values sit on either side of a limit: 60 passes and 60.5 fails, 1 passes and 1.01
  // fails. The whole text must be a number, so "1.5s" and " 1" are refused, and app starts must be
  // whole, so "2.5" is too.
  const Case cases[] = {
      {"ads.interstitial_min_s", "1e308", false}, {"ads.interstitial_min_s", "1e9", false},
      {"ads.interstitial_min_s", "60", true},     {"ads.interstitial_min_s", "60.5", false},
      {"ads.interstitial_min_s", "0", true},      {"ads.interstitial_min_s", "-1", false},
      {"ads.load_latency_s", "inf", false},       {"ads.load_latency_s", "nan", false},
      {"ads.load_latency_s", "1.5", true},        {"ads.load_latency_s", "", false},
      {"ads.load_latency_s", "1.5s", false},      {"ads.load_latency_s", " 1", false},
      {"ads.load_failure_rate", "1", true},       {"ads.load_failure_rate", "1.01", false},
      {"ads.reward_countdown_s", "abc", false},   {"rate.min_app_starts", "1e300", false},
      {"rate.min_app_starts", "2.5", false},      {"rate.min_app_starts", "1000", true},
      {"rate.min_custom_events", "1001", false},  {"rate.min_play_seconds", "600", true},
      {"rate.min_play_seconds", "360001", false}, {"rate.postpone_app_starts", "-5", false},
      {"rate.min_real_seconds", "86400", true},   {"rate.min_real_seconds", "1e12", false},
      {"rate.postpone_play_seconds", "-1", false}, {"rate.postpone_real_seconds", "31536001", false},
      {"leaderboard.signed_in", "true", true},    {"leaderboard.signed_in", "off", true},
      {"leaderboard.signed_in", "maybe", false},  {"leaderboard.signed_in", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = '" + c.value + "'");
    Settings s = goodSettings();
    s.set(c.key, c.value);
    ServiceSettings out;
    auto errors = validateServiceSettings(s, out);
    if (c.good) {
      // The streamed errors[0] is evaluated only when the check fails, and then the list is not
      // empty.
      EXPECT_TRUE(errors.empty()) << errors[0];
      continue;
    }
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches only at the start, so the line has to begin with the key, as
    // in "ads.load_latency_s must be ".
    EXPECT_EQ(errors[0].rfind(std::string(c.key) + " must be ", 0), 0u) << errors[0];
  }
}

TEST(ServiceSettingsTest, EveryProblemIsReportedAtOnce) {
  ServiceSettings out;
  auto errors = validateServiceSettings(Settings{}, out);
  // One error for each required setting in goodSettings; validation does not stop at the first.
  EXPECT_EQ(errors.size(), 6u);
}

TEST(ServiceSettingsTest, TheShippedConfigValidates) {
  Settings s;
  ASSERT_TRUE(s.loadFile(std::string(SPLODGE_SOURCE_DIR) + "/config/services.ini"));
  ServiceSettings out;
  auto errors = validateServiceSettings(s, out);
  for (const auto& e : errors) ADD_FAILURE() << e;
  // The fallback is true, so a missing key fails here as well: the config has to switch sign-in
  // off explicitly.
  EXPECT_FALSE(s.getBool("leaderboard.signed_in", true));
  // The fallback of -1 makes a missing key fail the check, although validation itself would let it
  // pass.
  for (const char* key : {"ads.load_latency_s", "ads.load_failure_rate", "ads.interstitial_min_s",
                          "ads.reward_countdown_s", "rate.min_app_starts", "rate.min_custom_events",
                          "rate.min_play_seconds", "rate.min_real_seconds", "rate.postpone_app_starts",
                          "rate.postpone_play_seconds", "rate.postpone_real_seconds"})
    EXPECT_GE(s.getNumber(key, -1), 0) << key;
}

TEST(ServicesTest, BuildsEveryServiceOrNoneWithTheErrors) {
  services_test::TempDir dir;
  std::string error;
  Settings bad = goodSettings();
  // Two bad values, to show that the single error string carries both keys.
  bad.set("ads.banner_unit", "nope");
  bad.set("store.url", "ftp://x");
  EXPECT_EQ(platform::makeLocalServices(bad, dir.path(), 1, nullptr, &error), nullptr);
  EXPECT_NE(error.find("ads.banner_unit"), std::string::npos);
  EXPECT_NE(error.find("store.url"), std::string::npos);
  // The error pointer is optional; a failed build without one still just returns null.
  EXPECT_EQ(platform::makeLocalServices(bad, dir.path(), 1, nullptr, nullptr), nullptr);

  Settings good = goodSettings();
  good.set("leaderboard.signed_in", "true");
  auto services = platform::makeLocalServices(good, dir.path(), 1, nullptr, &error);
  ASSERT_NE(services, nullptr);
  // The string still held the text of the failed build, so success has to clear it.
  EXPECT_TRUE(error.empty());
  ASSERT_TRUE(services->ads && services->analytics && services->leaderboard && services->share && services->rate);
  EXPECT_EQ(services->ids.rewardedAdId, "fedcba9876543210");
  EXPECT_TRUE(services->leaderboard->isSignedIn());

  // One update ticks every service.
  bool initialised = false, submitted = false;
  // Set before initialize so that the notification cannot be missed.
  services->ads->setInitializedCallback([&] { initialised = true; });
  services->ads->initialize();
  services->leaderboard->submitScore(10, services->ids.leaderboardId, [&](bool ok) { submitted = ok; });
  services->update(0.0, 1.0 / 30);
  services->update(0.2, 1.0 / 30);
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(submitted);
  services->analytics->progressionEvent(platform::ProgressionStatus::Start, "1");
  // Destroys the services before looking for their files, since the rate prompt saves its state
  // when it is destroyed.
  services.reset();
  for (const char* name : {"analytics.jsonl", "leaderboard.txt", "rate_prompt.txt"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
}

}  // namespace
