#include "platform/services/rate_prompt.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services_test_support.h"

using platform::LocalRatePrompt;
using platform::RateChoice;
using platform::Settings;
using services_test::LogCapture;
using services_test::TempDir;

namespace {

const std::string kStore = "https://store.example.com/apps/splodge-pop";

// Small thresholds: 2 app starts, 2 custom events, 10 s of play and 100 s of real time since the
// first start; after "later", 3 more starts, 20 s more play and 200 s more real time.
class RatePromptTest : public ::testing::Test {
 protected:
  RatePromptTest() {
    settings.set("rate.min_app_starts", "2");
    settings.set("rate.min_custom_events", "2");
    settings.set("rate.min_play_seconds", "10");
    settings.set("rate.min_real_seconds", "100");
    settings.set("rate.postpone_app_starts", "3");
    settings.set("rate.postpone_play_seconds", "20");
    settings.set("rate.postpone_real_seconds", "200");
  }

  // One run of the app; the prompt is destroyed (and saved) with the returned pointer.
  std::unique_ptr<LocalRatePrompt> start() {
    return std::make_unique<LocalRatePrompt>(
        path, settings, [this](const std::string& url) { opened.push_back(url); }, kStore, [this] { return now; });
  }

  // A run that meets every threshold but the app starts (those come from start()).
  std::unique_ptr<LocalRatePrompt> startAndPlayEnough() {
    auto p = start();
    while (p->state().customEvents < 2) p->countCustomEvent();
    while (p->state().playSeconds < 10) p->update(1.0);
    now += 100;
    return p;
  }

  bool showIfAllowed(LocalRatePrompt& p) {
    p.showIfAllowed([this] { ++closedCalls; });
    return p.view().visible;
  }

  TempDir dir;
  std::string path = dir.file("rate_prompt.txt");
  Settings settings;
  double now = 1.8e9;  // the wall clock
  std::vector<std::string> opened;
  int closedCalls = 0;
};

TEST_F(RatePromptTest, ShowsOnlyWhenEveryThresholdIsMet) {
  struct Case {
    const char* name;
    int starts, events;
    double seconds, realSeconds;
    bool shows;
  };
  const Case cases[] = {
      {"all met", 2, 2, 10, 100, true},
      {"one app start short", 1, 2, 10, 100, false},
      {"one custom event short", 2, 1, 10, 100, false},
      {"play time short", 2, 2, 9.5, 100, false},
      {"real time short", 2, 2, 10, 99, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    std::unique_ptr<LocalRatePrompt> p;
    for (int i = 0; i < c.starts; ++i) p = start();
    for (int i = 0; i < c.events; ++i) p->countCustomEvent();
    p->update(c.seconds);
    now += c.realSeconds;
    EXPECT_EQ(p->allowed(), c.shows);
    EXPECT_EQ(showIfAllowed(*p), c.shows);
  }
}

TEST_F(RatePromptTest, CountsPersistAcrossRunsAndDamageStartsFresh) {
  {
    auto p = start();
    p->countCustomEvent();
    p->update(4.0);
    p->update(2.5);
  }
  {
    auto p = start();
    EXPECT_EQ(p->state().appStarts, 2);
    EXPECT_EQ(p->state().customEvents, 1);
    EXPECT_NEAR(p->state().playSeconds, 6.5, 1e-3);
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  for (const char* damage : {"app_starts=banana\n", "\x01\x02garbage", "choice=maybe\n", "custom_events=-4\n"}) {
    SCOPED_TRACE(damage);
    std::ofstream(path, std::ios::binary) << "app_starts=9\ncustom_events=9\n" << damage;
    LogCapture logs;
    auto p = start();
    EXPECT_EQ(p->state().appStarts, 1) << "fresh counts, this start included";
    EXPECT_EQ(p->state().customEvents, 0);
    EXPECT_EQ(logs.lines().size(), 1u);
  }
}

TEST_F(RatePromptTest, ClosedCallbackComesInTheNextUpdateAndOnlyForAllowedShows) {
  start();
  auto p = startAndPlayEnough();
  ASSERT_TRUE(showIfAllowed(*p));
  EXPECT_FALSE(p->view().title.empty());
  EXPECT_FALSE(p->view().message.empty());
  p->choose(RateChoice::Rate);
  EXPECT_FALSE(p->view().visible);
  EXPECT_EQ(closedCalls, 0);
  EXPECT_TRUE(opened.empty()) << "the store opens from update, not from inside choose";
  p->update(0.0);
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(opened, std::vector<std::string>{kStore});
  p->update(0.0);
  EXPECT_EQ(closedCalls, 1);

  // Rated: never again by itself, but a forced prompt still shows, with no callback.
  EXPECT_FALSE(showIfAllowed(*p));
  p->showNow();
  EXPECT_TRUE(p->view().visible);
  p->choose(RateChoice::Never);
  p->update(0.0);
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(opened.size(), 1u) << "only Rate opens the store";
}

TEST_F(RatePromptTest, ShowNowIgnoresTheConditionsOnTheFirstStart) {
  auto p = start();
  EXPECT_FALSE(p->allowed());
  p->showNow();
  EXPECT_TRUE(p->view().visible);
  p->choose(RateChoice::Later);
  p->update(0.0);
  EXPECT_EQ(closedCalls, 0);
  p->choose(RateChoice::Rate);  // hidden: ignored
  p->update(0.0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(RatePromptTest, LaterWaitsForMoreAppStartsAndNeverIsForGood) {
  start();
  {
    auto p = startAndPlayEnough();  // app start 2: allowed
    ASSERT_TRUE(showIfAllowed(*p));
    p->choose(RateChoice::Later);
    EXPECT_FALSE(showIfAllowed(*p)) << "not again in the same run";
  }
  for (int run = 3; run <= 4; ++run) {
    auto p = start();
    EXPECT_FALSE(showIfAllowed(*p)) << "run " << run;
  }
  {
    auto p = start();  // app start 5 = 2 + 3
    p->update(20);
    now += 200;
    ASSERT_TRUE(showIfAllowed(*p));
    p->choose(RateChoice::Never);
  }
  for (int run = 0; run < 6; ++run) {
    auto p = start();
    EXPECT_FALSE(showIfAllowed(*p));
  }
}

TEST_F(RatePromptTest, AfterLaterEveryPostponedThresholdMustBeMetAgainAcrossRuns) {
  struct Case {
    const char* name;
    int moreStarts;
    double morePlay, moreReal;
    bool shows;
  };
  const Case cases[] = {
      {"all met", 3, 20, 200, true},
      {"one app start short", 2, 20, 200, false},
      {"play time short", 3, 19, 200, false},
      {"real time short", 3, 20, 199, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    start();
    {
      auto p = startAndPlayEnough();
      p->update(50);  // well past the first showing's play time: only the postponed wait counts
      ASSERT_TRUE(showIfAllowed(*p));
      p->choose(RateChoice::Later);
      p->update(c.morePlay);
      now += c.moreReal;
    }
    std::unique_ptr<LocalRatePrompt> p;
    for (int i = 0; i < c.moreStarts; ++i) p = start();  // the times carry over in the state file
    EXPECT_EQ(showIfAllowed(*p), c.shows);
  }
}

TEST_F(RatePromptTest, AShowWhileVisibleHandsTheCallbackToTheNewestCaller) {
  // A scene reload asks again while the prompt is up; the first caller may be gone by then.
  start();
  auto p = startAndPlayEnough();
  int first = 0, second = 0;
  p->showIfAllowed([&] { ++first; });
  p->showIfAllowed([&] { ++second; });
  p->choose(RateChoice::Later);
  p->update(0.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
