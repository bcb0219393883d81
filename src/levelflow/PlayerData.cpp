/*
 * Turns a progress record into a .NET binary serialization stream and back. serialize() writes one
 * fixed sequence: header, library record, class record with its values, end mark. deserialize()
 * walks the same sequence through a bounds-checked Reader and stops at the first fault with a
 * reason. It finds members by name, so their order is free and extra primitive members are
 * skipped, but all three known ones must be there. Whether the numbers are plausible is left to
 * the caller.
 */
#include "levelflow/PlayerData.h"

#include <cstring>

// Reading accepts other library names, but changing this text changes the bytes written, so Save
// would see an existing file as different and replace it.
const char* PlayerData::kLibraryName = "SplodgePop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

namespace {

// The first four are record tags; kPrimitive is a member's kind and kInt32 its number type.
// kHeader and kPrimitive share the value 0 but are read at different places in the stream.
constexpr uint8_t kHeader = 0x00;
constexpr uint8_t kClassWithMembersAndTypes = 0x05;
constexpr uint8_t kBinaryLibrary = 0x0C;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kPrimitive = 0x00;
constexpr uint8_t kInt32 = 0x08;

// Writes the low byte first whatever the host's byte order: 300 becomes 2C 01 00 00, and -1
// becomes four FF bytes.
void putInt32(std::vector<uint8_t>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// A length of 200 is written as C8 01: the low seven bits, 72, with the top bit set to say more
// follows, then 1. The loop body runs at least once, so an empty string still gets its zero length
// byte.
void putString(std::vector<uint8_t>& out, const std::string& s) {
  uint32_t n = static_cast<uint32_t>(s.size());
  do {  // 7-bit encoded length, low groups first
    uint8_t b = n & 0x7F;
    n >>= 7;
    out.push_back(n ? (b | 0x80) : b);
  } while (n);
  out.insert(out.end(), s.begin(), s.end());
}

// A cursor over bytes it does not own, so the vector must outlive it. p_ never passes the end,
// which keeps `b_.size() - p_` from wrapping below zero; comparing that remainder with the wanted
// size also avoids an overflow in `p_ + n`.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
  bool byte(uint8_t& v) {
    if (p_ >= b_.size()) return false;
    v = b_[p_++];
    return true;
  }
  bool int32(int32_t& v) {
    if (b_.size() - p_ < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(b_[p_ + i]) << (8 * i);
    p_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool skip(size_t n) {
    if (b_.size() - p_ < n) return false;
    p_ += n;
    return true;
  }
  bool string(std::string& s) {
    uint32_t n = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t b;
      if (!byte(b)) return false;
      n |= uint32_t(b & 0x7F) << shift;
      if (!(b & 0x80)) {
        // The length is checked against what is left before anything is copied, so a damaged
        // length can neither read past the end nor ask for a huge string.
        if (b_.size() - p_ < n) return false;
        s.assign(reinterpret_cast<const char*>(b_.data() + p_), n);
        p_ += n;
        return true;
      }
    }
    return false;  // a length longer than five groups is not a length
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t p_ = 0;
};

// Size in bytes of a primitive member value, or 0 for types that a progress record never holds.
size_t primitiveSize(uint8_t type) {
  switch (type) {
    case 1: case 2: case 10: return 1;          // Boolean, Byte, SByte
    case 7: case 14: return 2;                  // Int16, UInt16
    case 8: case 11: case 15: return 4;         // Int32, Single, UInt32
    case 6: case 9: case 12: case 13: case 16: return 8;  // Double, Int64, TimeSpan, DateTime, UInt64
    // Without a size the values behind this member cannot be located, so the caller gives up on 0.
    default: return 0;
  }
}

}  // namespace

std::vector<uint8_t> PlayerData::serialize() const {
  std::vector<uint8_t> out;
  out.push_back(kHeader);
  putInt32(out, 1);   // root id
  putInt32(out, -1);  // header id
  putInt32(out, 1);   // major version
  putInt32(out, 0);   // minor version
  out.push_back(kBinaryLibrary);
  // The library's id, repeated after the member types to tie the class to this library.
  putInt32(out, 2);
  putString(out, kLibraryName);
  out.push_back(kClassWithMembersAndTypes);
  // The object's id, the same as the root id in the header.
  putInt32(out, 1);
  putString(out, "PlayerData");
  putInt32(out, 3);
  for (const char* m : {"level", "stars", "score"}) putString(out, m);
  // The kinds form one run and the number types another; they are not pairs. Names, kinds, types
  // and values must all keep the same member order.
  for (int i = 0; i < 3; ++i) out.push_back(kPrimitive);
  for (int i = 0; i < 3; ++i) out.push_back(kInt32);
  putInt32(out, 2);
  putInt32(out, level);
  putInt32(out, stars);
  putInt32(out, score);
  out.push_back(kMessageEnd);
  return out;
}

std::optional<PlayerData> PlayerData::deserialize(const std::vector<uint8_t>& bytes, std::string& why) {
  Reader r(bytes);
  uint8_t type;
  int32_t rootId, headerId, major, minor;
  if (!r.byte(type) || type != kHeader) { why = "not a progress record stream"; return std::nullopt; }
  if (!r.int32(rootId) || !r.int32(headerId) || !r.int32(major) || !r.int32(minor)) { why = "truncated header"; return std::nullopt; }
  if (major != 1 || minor != 0) { why = "unsupported stream version"; return std::nullopt; }

  // Any number of library records may precede the class record.
  for (;;) {
    if (!r.byte(type)) { why = "truncated before the record"; return std::nullopt; }
    // The byte that ends the loop is already the next record's tag, so it is tested below and not
    // read again.
    if (type != kBinaryLibrary) break;
    int32_t libId;
    std::string libName;
    if (!r.int32(libId) || !r.string(libName)) { why = "truncated library record"; return std::nullopt; }
  }
  if (type != kClassWithMembersAndTypes) { why = "no progress record"; return std::nullopt; }

  int32_t objectId, count, libraryId;
  std::string className;
  if (!r.int32(objectId) || !r.string(className) || !r.int32(count)) { why = "truncated class record"; return std::nullopt; }
  if (className != "PlayerData") { why = "record is not PlayerData"; return std::nullopt; }
  // Must come before the vectors are sized: a negative count would turn into an enormous size.
  if (count < 0 || count > 64) { why = "implausible member count"; return std::nullopt; }
  std::vector<std::string> names(count);
  for (auto& n : names)
    if (!r.string(n)) { why = "truncated member names"; return std::nullopt; }
  std::vector<uint8_t> kinds(count), prims(count);
  for (auto& k : kinds)
    if (!r.byte(k)) { why = "truncated member types"; return std::nullopt; }
  for (int i = 0; i < count; ++i) {
    // Only a primitive kind is known to be followed by a single type byte, so with another kind
    // the reader would lose its place.
    if (kinds[i] != kPrimitive) { why = "member " + names[i] + " is not a number"; return std::nullopt; }
    if (!r.byte(prims[i])) { why = "truncated member types"; return std::nullopt; }
  }
  if (!r.int32(libraryId)) { why = "truncated class record"; return std::nullopt; }

  PlayerData d;
  bool seen[3] = {false, false, false};
  // Shares its order with `wanted` and `seen`, so one slot number serves all three.
  int32_t* fields[3] = {&d.level, &d.stars, &d.score};
  const char* wanted[3] = {"level", "stars", "score"};
  for (int i = 0; i < count; ++i) {
    int slot = -1;
    for (int k = 0; k < 3; ++k)
      if (names[i] == wanted[k]) slot = k;
    // Known members must be int32, and if a name occurs twice the later value wins. Others are
    // stepped over by size: a Double moves the cursor 8 bytes.
    if (slot >= 0) {
      if (prims[i] != kInt32) { why = "member " + names[i] + " is not an int32"; return std::nullopt; }
      if (!r.int32(*fields[slot])) { why = "truncated values"; return std::nullopt; }
      seen[slot] = true;
    } else {
      size_t n = primitiveSize(prims[i]);
      if (n == 0 || !r.skip(n)) { why = "unreadable member " + names[i]; return std::nullopt; }
    }
  }
  // Without this test an absent member would pass with its default, such as level 1, as if it had
  // been saved.
  if (!seen[0] || !seen[1] || !seen[2]) { why = "missing level, stars or score"; return std::nullopt; }
  // Readers of this format stop at the end record; whatever follows it is not part of the stream.
  if (!r.byte(type) || type != kMessageEnd) { why = "no end record"; return std::nullopt; }
  return d;
}
