// Structured events for the headless event stream: each is one JSON object on one line.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Escapes a string for a JSON string literal (without the surrounding quotes).
std::string jsonEscape(std::string_view s);
// A JSON string literal, quotes included.
std::string jsonString(std::string_view s);

// Receives events as the inside of a JSON object, e.g. "\"ev\":\"star\",\"stars\":3".
// The front end prefixes the frame number and wraps it in braces. Without a listener, emit does nothing.
class EventSink {
 public:
  using Listener = std::function<void(const std::string& fields)>;
  void setListener(Listener l) { listener_ = std::move(l); }
  void emit(const std::string& fields) const { if (listener_) listener_(fields); }
  bool active() const { return static_cast<bool>(listener_); }

 private:
  Listener listener_;
};

// The process's event stream (headless --events output, tests).
EventSink& events();

}  // namespace platform
