/*
 * Accepts a string only if all of it is one decimal number within the given range, and otherwise
 * leaves value untouched.
 */
#include "app/whole_number.h"

#include <charconv>

bool parseWholeNumber(const std::string& text, long long lo, long long hi, long long& value) {
  if (text.empty()) return false;
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || v < lo || v > hi) return false;
  value = v;
  return true;
}
