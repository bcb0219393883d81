/*
 * Emits the share event first, then hands the request to the page, with an empty path standing for
 * no file.
 */
#include "platform/web/web_share_sheet.h"

#include "platform/core/event_sink.h"
#include "platform/web/web_page.h"

namespace platform {

void WebShareSheet::share(const ShareRequest& request) {
  events().emit(DesktopShareSheet::fields(request));
  web::share(request.subject, request.text, request.file.value_or(std::string()));
}

}  // namespace platform
