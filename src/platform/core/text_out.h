// Where the command line writes its text (usage, events, reports): standard output and error, or a
// string in tests. Not an iostream: a stream's locale machinery is most of what the C++ library
// links, and the web build downloads every byte of it. Numbers come out as an iostream with its
// default flags writes them (integers in full, floating point as "%g").
#pragma once
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class TextOut {
 public:
  TextOut() = default;
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  virtual ~TextOut() = default;

  TextOut& operator<<(std::string_view s) {
    write(s);
    return *this;
  }
  TextOut& operator<<(const char* s) { return *this << std::string_view(s); }
  TextOut& operator<<(const std::string& s) { return *this << std::string_view(s); }
  TextOut& operator<<(char c) { return *this << std::string_view(&c, 1); }
  TextOut& operator<<(bool b) { return *this << (b ? '1' : '0'); }
  TextOut& operator<<(long long v);
  TextOut& operator<<(unsigned long long v);
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  TextOut& operator<<(T v) {
    if constexpr (std::signed_integral<T>)
      return *this << static_cast<long long>(v);
    else
      return *this << static_cast<unsigned long long>(v);
  }
  TextOut& operator<<(double v);
  virtual void flush() {}

 protected:
  virtual void write(std::string_view s) = 0;
};

// Standard output or error (or any open C stream).
class FileOut final : public TextOut {
 public:
  explicit FileOut(std::FILE* file) : file_(file) {}
  void flush() override { std::fflush(file_); }

 private:
  void write(std::string_view s) override { std::fwrite(s.data(), 1, s.size(), file_); }
  std::FILE* file_;
};

// Collects what is written, for tests and callers that pass it on.
class StringOut final : public TextOut {
 public:
  const std::string& str() const { return text_; }

 private:
  void write(std::string_view s) override { text_ += s; }
  std::string text_;
};

}  // namespace platform
