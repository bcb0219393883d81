#include "platform/services/analytics.h"

#include "platform/core/event_sink.h"
#include "platform/core/log.h"

namespace platform {

namespace {

const char* statusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

// A JSON number can stand for the text only in its canonical form: "7", "-3", not "07" or "+7".
// 18 digits always fit a 64-bit integer, so readers never lose precision.
bool isCanonicalInteger(const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  size_t digits = s.size() - i;
  if (digits == 0 || digits > 18) return false;
  if (s[i] == '0' && digits > 1) return false;
  if (s == "-0") return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Appending keeps GCC 12 from a false -Wrestrict warning on "\"" + std::string&&.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  out += jsonEscape(s);
  out += '"';
  return out;
}

}  // namespace

FileAnalytics::FileAnalytics(std::string path, size_t capBytes) : path_(std::move(path)), cap_(capBytes) {}

void FileAnalytics::initialize() { open(); }

bool FileAnalytics::open() {
  if (file_.isOpen()) return true;
  if (failed_) return false;
  if (!file_.open(path_, cap_, true)) {
    failed_ = true;
    log().warning("analytics: cannot open " + path_ + "; events are not saved");
    return false;
  }
  return true;
}

std::string FileAnalytics::fields(ProgressionStatus status, const std::string& progression) {
  std::string out = "\"ev\":\"progress\",\"status\":\"";
  out += statusName(status);
  out += "\",\"level\":";
  out += isCanonicalInteger(progression) ? progression : quoted(progression);
  return out;
}

void FileAnalytics::progressionEvent(ProgressionStatus status, const std::string& progression) {
  const std::string f = fields(status, progression);
  if (open()) {
    // Flushed per line: a crash loses at most the event being written.
    file_.writeLine("{" + f + "}");
    file_.flush();
  }
  platform::events().emit(f);
}

}  // namespace platform
