// A game as a record of keys: each key the game took, with the game time at which it took it and
// how often it had looked for a key in vain since the one before (the circle demo draws a cycle
// per look), and a digest of the screen's text when it took the last one. The game is
// deterministic, so this is all it takes to play it again to where it stood. Its bytes carry a
// format version, their length and a checksum, so a record cut short or damaged anywhere is
// refused whole rather than read in part.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace jorp {

struct RecordedKey {
  Text key;
  Duration at;                   // the game time at which the game took it
  std::uint32_t emptyLooks = 0;  // takeKey() calls that found no key since the key before
  friend bool operator==(const RecordedKey&, const RecordedKey&) = default;
};

// The digest of a screen's text (its grid and codes), to check that a replay reached the screen
// that was recorded.
std::uint64_t screenDigest(const ScreenText& screen);

// What no real game makes, and a record is refused for (readKeyRecord):
// - more keys than this. A whole playthrough takes 63, and one that tries every reply of every
//   scene a few hundred; a game longer than this keeps its record as it stood at this key. The
//   bound keeps a continued game's replay within a moment (in the page on a phone, some 0.09 ms a
//   key) however the record was made.
inline constexpr std::uint32_t kMostRecordedKeys = 1'200;
// - more looks for a key in vain before one key than a day of the circle demo makes (a look per
//   cycle; the fastest machine draws fewer than 25,000 cycles a second).
inline constexpr std::uint64_t kMostLooksBeforeKey = 86'400ull * 25'000;
// - a key taken later than a century of game time: so far from the end of time (about 292
//   years) that the game clock, going on from it, never overflows.
inline constexpr Duration kLatestKeyTime = std::chrono::hours(24 * 365 * 100);

// Builds the record's bytes key by key; each key costs its own few bytes, whatever the length of
// the record, and bytes() is the whole record so far.
class KeyRecordWriter {
 public:
  // Adds the key; false (and nothing added) once the record holds kMostRecordedKeys.
  bool add(const RecordedKey& key);
  void setScreenDigest(std::uint64_t digest) { digest_ = digest; }
  std::vector<std::uint8_t> bytes() const;

 private:
  std::vector<std::uint8_t> body_;
  std::uint32_t count_ = 0;
  std::uint32_t bodyChecksum_ = ~0u;  // the running CRC-32 of the body, not yet finished
  Duration last_{0};
  std::uint64_t digest_ = 0;
};

struct KeyRecord {
  std::vector<RecordedKey> keys;
  std::uint64_t screenDigest = 0;
};

// The record, or nothing when the bytes are not one whole record of this format.
std::optional<KeyRecord> readKeyRecord(std::span<const std::uint8_t> bytes);

}  // namespace jorp
