/*
 * Shares a request through DesktopShareSheet and checks its effects: one event with escaped
 * fields, one log line about the screenshot, and a copy to the clipboard when a clipboard function
 * is set. A successful copy also starts a timed note, which update counts down.
 */
#include "platform/services/share_sheet.h"

#include <gtest/gtest.h>

#include "services_test_support.h"

using platform::DesktopShareSheet;
using platform::ShareRequest;
using services_test::EventCapture;
using services_test::LogCapture;

namespace {

const std::string kText = "Can you beat my score in this Jelly splashing game?\nhttps://store.example.com/apps/splodge-pop";

TEST(DesktopShareSheetTest, EmitsEscapedFieldsWithAFileOrNull) {
  struct Case {
    std::optional<std::string> file;
    std::string expectedFile;
    std::string logLine;
  };
  // The event escapes quotes and backslashes in the path, while the log line shows it raw. With no
  // file the event carries a bare null, not a quoted string.
  const Case cases[] = {
      {std::nullopt, "null", "share: no screenshot to attach"},
      {std::string("/data/screenshot.png"), "\"/data/screenshot.png\"", "share: screenshot at /data/screenshot.png"},
      {std::string("/data/my \"pics\"\\shot.png"), R"("/data/my \"pics\"\\shot.png")",
       "share: screenshot at /data/my \"pics\"\\shot.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedFile);
    EventCapture events;
    LogCapture logs;
    DesktopShareSheet sheet;
    sheet.share(ShareRequest{c.file, "Splodge Pop", kText});
    ASSERT_EQ(events.fields.size(), 1u);
    EXPECT_EQ(events.fields[0],
              "\"ev\":\"share\",\"subject\":\"Splodge Pop\","
              "\"text\":\"Can you beat my score in this Jelly splashing game?\\nhttps://store.example.com/apps/splodge-pop\","
              "\"file\":" + c.expectedFile);
    EXPECT_EQ(logs.lines(), std::vector<std::string>{c.logLine});
  }
}

TEST(DesktopShareSheetTest, CopiesTheTextToTheClipboardWhenThereIsOneAndSaysSoForAWhile) {
  DesktopShareSheet sheet("Copied!");
  sheet.share(ShareRequest{std::nullopt, "Splodge Pop", kText});  // headless: no clipboard, no crash
  EXPECT_EQ(sheet.note(), "") << "nothing was copied, so nothing may say it was";
  std::vector<std::string> copied;
  // The clipboard is a replaceable function that starts unset; the share above had none to call.
  sheet.clipboard = [&](const std::string& t) { copied.push_back(t); };
  sheet.share(ShareRequest{std::string("/tmp/screenshot.png"), "Splodge Pop", kText});
  // The text arrives unescaped, with its real line break, and the screenshot path is not included.
  EXPECT_EQ(copied, std::vector<std::string>{kText});
  EXPECT_EQ(sheet.note(), "Copied!");
  // Leaves 0.1 s on the note, so the next update of 0.2 s takes it past its end.
  sheet.update(DesktopShareSheet::kNoteSeconds - 0.1);
  EXPECT_EQ(sheet.note(), "Copied!");
  sheet.update(0.2);
  EXPECT_EQ(sheet.note(), "");
  sheet.share(ShareRequest{std::nullopt, "Splodge Pop", kText});  // a second share shows it again
  EXPECT_EQ(sheet.note(), "Copied!");
}

}  // namespace
