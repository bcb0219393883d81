// The system share sheet the game hands a screenshot and a challenge text to, and the desktop
// stand-in that puts the text on the clipboard.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform {

struct ShareRequest {
  std::optional<std::string> file;  // path of an attached file; it need not exist yet
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Opens the share sheet; nothing comes back.
  virtual void share(const ShareRequest& request) = 0;
  // A short note to show on screen after a share, empty when there is none.
  virtual const std::string& note() const;
  // Once per frame with the real seconds since the last: a note's time on screen runs out.
  virtual void update(double /*realDelta*/) {}
};

// Emits {"ev":"share","subject":..,"text":..,"file":..|null} and logs where the screenshot is.
// With a clipboard, the text goes there and `copiedNote` shows for kNoteSeconds.
class DesktopShareSheet : public ShareSheet {
 public:
  static constexpr double kNoteSeconds = 2.0;

  explicit DesktopShareSheet(std::string copiedNote = "Copied to clipboard") : copiedNote_(std::move(copiedNote)) {}

  // Set by the window front end; left empty headless, where there is no clipboard.
  std::function<void(const std::string& text)> clipboard;

  void share(const ShareRequest& request) override;
  const std::string& note() const override;
  void update(double realDelta) override;

  // The event's fields, without braces.
  static std::string fields(const ShareRequest& request);

 private:
  std::string copiedNote_;
  double noteLeft_ = 0;
};

}  // namespace platform
