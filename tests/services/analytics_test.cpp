/*
 * Drives FileAnalytics with progression events and checks what comes out in the file of JSON
 * lines, on the shared event stream and in the log. Text is compared exactly, so field order,
 * number form and escaping are fixed by these tests. Other cases cover paths that cannot be
 * opened, events sent without initialize, and a file that outgrows its byte cap.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "services_test_support.h"

using platform::FileAnalytics;
using platform::ProgressionStatus;
using services_test::EventCapture;
using services_test::LogCapture;
using services_test::TempDir;

namespace {

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(FileAnalyticsTest, AppendsOneJsonLinePerEventAndEmitsTheSameFields) {
  struct Case {
    ProgressionStatus status;
    std::string progression;
    std::string line;
  };
  const Case cases[] = {
      {ProgressionStatus::Start, "7", R"({"ev":"progress","status":"start","level":7})"},
      {ProgressionStatus::Complete, "40", R"({"ev":"progress","status":"complete","level":40})"},
      {ProgressionStatus::Fail, "123", R"({"ev":"progress","status":"fail","level":123})"},
      // Texts that are not a plain decimal integer stay strings, escaped.
      {ProgressionStatus::Start, "07", R"({"ev":"progress","status":"start","level":"07"})"},
      {ProgressionStatus::Start, "+7", R"({"ev":"progress","status":"start","level":"+7"})"},
      {ProgressionStatus::Start, "", R"({"ev":"progress","status":"start","level":""})"},
      {ProgressionStatus::Start, "1e3", R"({"ev":"progress","status":"start","level":"1e3"})"},
      {ProgressionStatus::Start, "world \"2\"", R"({"ev":"progress","status":"start","level":"world \"2\""})"},
  };
  TempDir dir;
  const std::string path = dir.file("analytics.jsonl");
  {
    // The unnamed stream is destroyed at the end of this statement, so the old line is on disk
    // before FileAnalytics opens the file.
    std::ofstream(path) << R"({"ev":"progress","status":"start","level":1})" << "\n";  // an earlier run
  }
  EventCapture events;
  FileAnalytics analytics(path);
  analytics.initialize();
  for (const Case& c : cases) analytics.progressionEvent(c.status, c.progression);

  // The analytics object is still alive here, so events must reach the file without waiting for
  // its destructor.
  auto lines = readLines(path);
  ASSERT_EQ(lines.size(), std::size(cases) + 1) << "appends, keeping earlier runs";
  ASSERT_EQ(events.fields.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[i + 1], cases[i].line);
    // Listeners get the bare fields; adding the braces must give exactly the line in the file.
    EXPECT_EQ("{" + events.fields[i] + "}", cases[i].line);
  }
}

TEST(FileAnalyticsTest, AnUnopenableFileCostsOneLogLineAndEventsStillFlow) {
  LogCapture logs;
  EventCapture events;
  FileAnalytics analytics("/nonexistent-splodge-dir/analytics.jsonl");
  analytics.initialize();
  analytics.progressionEvent(ProgressionStatus::Start, "3");
  analytics.progressionEvent(ProgressionStatus::Fail, "3");
  // One line covers initialize and both events together: a failed open is not reported again per
  // event.
  EXPECT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(events.fields.size(), 2u);
}

// A pipe with no reader (or a folder) where the file should be: open would wait forever.
TEST(FileAnalyticsTest, APipeOrAFolderInPlaceOfTheFileIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe.jsonl").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.file("folder.jsonl"));
  for (const char* name : {"pipe.jsonl", "folder.jsonl"}) {
    // Created inside the loop so that the count starts from zero for each path.
    LogCapture logs;
    FileAnalytics analytics(dir.file(name));
    analytics.initialize();
    analytics.progressionEvent(ProgressionStatus::Start, "3");
    EXPECT_EQ(logs.lines().size(), 1u) << name;
  }
  platform::Log log;
  EXPECT_FALSE(log.toFile(dir.file("pipe.jsonl")));
}

TEST(FileAnalyticsTest, EventsBeforeInitialiseAreStillWritten) {
  TempDir dir;
  const std::string path = dir.file("a.jsonl");
  {
    // The inner scope ends the object before the file is read, and progressionEvent alone has to
    // get the file opened.
    FileAnalytics analytics(path);
    analytics.progressionEvent(ProgressionStatus::Complete, "5");
  }
  EXPECT_EQ(readLines(path), std::vector<std::string>{R"({"ev":"progress","status":"complete","level":5})"});
}

}  // namespace

namespace {

TEST(FileAnalyticsTest, APastTheCapFileMovesAsideAndTheNewestEventsStay) {
  TempDir dir;
  const std::string path = dir.file("analytics.jsonl");
  const std::string one = R"({"ev":"progress","status":"start","level":1})";  // 45 bytes with its newline
  {
    // Two lines make 90 bytes and a third would make 135, past 100, so the file moves to ".1"
    // before that write. Events 1 and 2 move first, then 3 and 4 replace them, leaving event 5
    // alone in the current file.
    FileAnalytics analytics(path, 100);
    for (int i = 0; i < 5; ++i) analytics.progressionEvent(ProgressionStatus::Start, "1");
  }
  EXPECT_EQ(readLines(path + ".1"), (std::vector<std::string>{one, one}));
  EXPECT_EQ(readLines(path), (std::vector<std::string>{one}));
}

}  // namespace
