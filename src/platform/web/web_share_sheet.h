// The share sheet in a browser: the same share event as the desktop's, then the page's share
// (Web Share with the screenshot, else text and link, else the clipboard with a "copied" note).
#pragma once
#include "platform/services/share_sheet.h"

namespace platform {

class WebShareSheet : public ShareSheet {
 public:
  void share(const ShareRequest& request) override;
};

}  // namespace platform
