// Reads a text's lines as std::getline does (split at '\n', the last one counted without a '\n',
// nothing after a final '\n'), without a string stream: see text_out.h for why.
#pragma once
#include <string>
#include <string_view>

namespace platform {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : rest_(text) {}

  // The next line into `line`; false once the text is used up.
  bool next(std::string& line) {
    if (rest_.empty()) return false;
    const size_t end = rest_.find('\n');
    line.assign(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return true;
  }

 private:
  std::string_view rest_;
};

}  // namespace platform
