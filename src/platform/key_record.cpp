// The record's bytes, little-endian:
//   0  "GJkr"
//   4  the format version (1 byte)
//   5  the body's length in bytes (4)
//   9  the number of keys (4)
//  13  the screen's digest (8)
//  21  CRC-32 of the body followed by bytes 4 to 20 (4)
//  25  the body: per key its length (1 or 2) and codes, then the game time since the key before
//      in nanoseconds and the empty looks before it, each as a variable-length number (7 bits
//      a byte, the high bit set on every byte but the last).
#include "platform/key_record.h"

#include <algorithm>
#include <array>

namespace jorp {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'G', 'J', 'k', 'r'};
constexpr std::uint8_t kVersion = 1;
// Where each field of the header starts.
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kBodyLengthAt = 5;
constexpr std::size_t kKeyCountAt = 9;
constexpr std::size_t kDigestAt = 13;
constexpr std::size_t kChecksumAt = 21;
constexpr std::size_t kHeaderSize = 25;
// The fewest bytes a key takes in the body: its length, one code, a time and a count of looks.
constexpr std::size_t kSmallestKey = 4;

constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

// CRC-32 of more bytes, on an unfinished state (start with ~0, finish with ~).
std::uint32_t crcUpdate(std::uint32_t state, std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) state = kCrcTable[(state ^ b) & 0xFF] ^ (state >> 8);
  return state;
}

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t getNumber(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{in[at + i]} << (8 * i);
  return value;
}

void putVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// Reads a variable-length number at `at`, moving past it; nothing when it runs off the end or
// does not fit 64 bits.
std::optional<std::uint64_t> getVarint(std::span<const std::uint8_t> in, std::size_t& at) {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= in.size()) return std::nullopt;
    const std::uint8_t b = in[at++];
    value |= std::uint64_t{b & 0x7Fu} << shift;
    if ((b & 0x80) == 0) return value;
  }
  return std::nullopt;
}

// The header without its checksum (bytes 0 to 20).
std::vector<std::uint8_t> header(std::size_t bodyLength, std::uint32_t count,
                                 std::uint64_t digest) {
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  out.push_back(kVersion);
  putNumber(out, bodyLength, kKeyCountAt - kBodyLengthAt);
  putNumber(out, count, kDigestAt - kKeyCountAt);
  putNumber(out, digest, kChecksumAt - kDigestAt);
  return out;
}

std::uint32_t checksum(std::uint32_t bodyState, std::span<const std::uint8_t> head) {
  return ~crcUpdate(bodyState, head.subspan(kVersionAt));
}

}  // namespace

std::uint64_t screenDigest(const ScreenText& screen) {
  // FNV-1a over the grid's size and its codes.
  std::uint64_t hash = 0xcbf29ce484222325u;
  auto mix = [&hash](std::uint8_t b) { hash = (hash ^ b) * 0x100000001b3u; };
  mix(static_cast<std::uint8_t>(screen.columns));
  mix(static_cast<std::uint8_t>(screen.rows));
  const std::size_t cells = static_cast<std::size_t>(screen.columns) * screen.rows;
  if (screen.codes != nullptr)
    for (std::size_t i = 0; i < cells; ++i) mix(screen.codes[i]);
  return hash;
}

bool KeyRecordWriter::add(const RecordedKey& key) {
  if (count_ >= kMostRecordedKeys) return false;
  const std::size_t from = body_.size();
  body_.push_back(static_cast<std::uint8_t>(key.key.size()));
  body_.insert(body_.end(), key.key.begin(), key.key.end());
  const Duration since = std::max(key.at - last_, Duration{0});
  putVarint(body_, static_cast<std::uint64_t>(since.count()));
  putVarint(body_, key.emptyLooks);
  last_ = std::max(key.at, last_);
  bodyChecksum_ = crcUpdate(bodyChecksum_, std::span(body_).subspan(from));
  ++count_;
  return true;
}

std::vector<std::uint8_t> KeyRecordWriter::bytes() const {
  std::vector<std::uint8_t> out = header(body_.size(), count_, digest_);
  putNumber(out, checksum(bodyChecksum_, out), kHeaderSize - kChecksumAt);
  out.insert(out.end(), body_.begin(), body_.end());
  return out;
}

std::optional<KeyRecord> readKeyRecord(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
      bytes[kVersionAt] != kVersion)
    return std::nullopt;
  const std::uint64_t bodyLength = getNumber(bytes, kBodyLengthAt, kKeyCountAt - kBodyLengthAt);
  if (bodyLength != bytes.size() - kHeaderSize) return std::nullopt;
  const std::span<const std::uint8_t> body = bytes.subspan(kHeaderSize);
  const std::uint32_t expected = checksum(crcUpdate(~0u, body), bytes.first(kChecksumAt));
  if (getNumber(bytes, kChecksumAt, kHeaderSize - kChecksumAt) != expected) return std::nullopt;

  KeyRecord record;
  record.screenDigest = getNumber(bytes, kDigestAt, kChecksumAt - kDigestAt);
  const std::uint64_t count = getNumber(bytes, kKeyCountAt, kDigestAt - kKeyCountAt);
  // Checked before anything is reserved for them: the keys must fit the body and the bound, and
  // a game is kept from its first key on.
  if (count == 0 || count > body.size() / kSmallestKey || count > kMostRecordedKeys)
    return std::nullopt;
  record.keys.reserve(static_cast<std::size_t>(count));
  std::size_t at = 0;
  Duration time{0};
  for (std::uint64_t i = 0; i < count; ++i) {
    if (at >= body.size()) return std::nullopt;
    const std::size_t length = body[at++];
    if (length < 1 || length > 2 || body.size() - at < length) return std::nullopt;
    RecordedKey key;
    key.key.assign(body.begin() + static_cast<std::ptrdiff_t>(at),
                   body.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    const std::optional<std::uint64_t> since = getVarint(body, at);
    const std::optional<std::uint64_t> looks = getVarint(body, at);
    if (!since || !looks || *looks > kMostLooksBeforeKey ||
        *since > static_cast<std::uint64_t>((kLatestKeyTime - time).count()))
      return std::nullopt;
    time += Duration{static_cast<std::int64_t>(*since)};
    key.at = time;
    key.emptyLooks = static_cast<std::uint32_t>(*looks);
    record.keys.push_back(std::move(key));
  }
  if (at != body.size()) return std::nullopt;
  return record;
}

}  // namespace jorp
