/*
 * Turns a share request into a clipboard copy, a debug log line and an event. A countdown decides
 * whether the copied note shows: share() starts it, update() runs it down and note() reads it.
 */
#include "platform/services/share_sheet.h"

#include "platform/core/event_sink.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// Appending keeps GCC 12 from a false -Wrestrict warning on "\"" + std::string&&.
void appendQuoted(std::string& out, const std::string& s) {
  out += '"';
  out += jsonEscape(s);
  out += '"';
}

}  // namespace

std::string DesktopShareSheet::fields(const ShareRequest& request) {
  std::string out = "\"ev\":\"share\",\"subject\":";
  appendQuoted(out, request.subject);
  out += ",\"text\":";
  appendQuoted(out, request.text);
  out += ",\"file\":";
  if (request.file)
    appendQuoted(out, *request.file);
  else
    out += "null";
  return out;
}

const std::string& ShareSheet::note() const {
  // Static because the caller gets a reference, which must outlive this call.
  static const std::string none;
  return none;
}

const std::string& DesktopShareSheet::note() const { return noteLeft_ > 0 ? copiedNote_ : ShareSheet::note(); }

// May sink below zero without harm: note() tests for more than zero, and the next clipboard share
// sets it afresh.
void DesktopShareSheet::update(double realDelta) { noteLeft_ -= realDelta; }

void DesktopShareSheet::share(const ShareRequest& request) {
  if (clipboard) {
    clipboard(request.text);
    noteLeft_ = kNoteSeconds;  // the player sees that something happened
  }
  if (request.file)
    log().debug("share: screenshot at " + *request.file);
  else
    log().debug("share: no screenshot to attach");
  platform::events().emit(fields(request));
}

}  // namespace platform
