// Every test program fails a test that makes the runtime log an error (a misspelt operation
// name, ...): in the game such a line is easy to miss, in a test it must not pass unseen.
#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

[[maybe_unused]] const bool kInstalled = [] {
  platform::log().setErrorHook([](const std::string& line) { ADD_FAILURE() << "runtime error: " << line; });
  return true;
}();

}  // namespace
