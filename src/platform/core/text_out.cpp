/*
 * Formats numbers into stack buffers and passes the text to the string_view overload, which hands
 * it to write().
 */
#include "platform/core/text_out.h"

#include <charconv>

namespace platform {

TextOut& TextOut::operator<<(long long v) {
  // The longest 64-bit value takes 20 characters; to_chars adds no terminator, so the length comes
  // from r.ptr.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return *this << std::string_view(buf, static_cast<size_t>(r.ptr - buf));
}

TextOut& TextOut::operator<<(unsigned long long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return *this << std::string_view(buf, static_cast<size_t>(r.ptr - buf));
}

TextOut& TextOut::operator<<(double v) {
  char buf[32];
  // Six significant digits: 1234567 prints as 1.23457e+06.
  const int n = std::snprintf(buf, sizeof buf, "%g", v);
  return *this << std::string_view(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace platform
