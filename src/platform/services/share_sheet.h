// The system share sheet the game hands a screenshot and a challenge text to, and the desktop
// stand-in that puts the text on the clipboard.
#pragma once
#include <functional>
#include <optional>
#include <string>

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
};

// Emits {"ev":"share","subject":..,"text":..,"file":..|null} and logs where the screenshot is.
class DesktopShareSheet : public ShareSheet {
 public:
  // Set by the window front end; left empty headless, where there is no clipboard.
  std::function<void(const std::string& text)> clipboard;

  void share(const ShareRequest& request) override;

  // The event's fields, without braces.
  static std::string fields(const ShareRequest& request);
};

}  // namespace platform
