// The persisted progress record and its binary stream (a class record of three int32 members).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlayerData {
  int32_t level = 1;
  int32_t stars = 0;
  int32_t score = 0;

  // The name of the code library that defines the record, as written in the stream.
  static const char* kLibraryName;

  std::vector<uint8_t> serialize() const;
  // Parses a stream; on failure returns nothing and sets `why` to a short reason.
  static std::optional<PlayerData> deserialize(const std::vector<uint8_t>& bytes, std::string& why);
};
