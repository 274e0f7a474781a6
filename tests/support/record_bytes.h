// A kept record's bytes made to look whole: the header's body length and checksum set right for
// whatever the bytes now hold, so that a test or a fuzzer reaches the checks behind them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jorp::test {

// CRC-32 (the record's: reflected, polynomial 0xEDB88320) of more bytes, on an unfinished state.
inline std::uint32_t crcOf(const std::uint8_t* bytes, std::size_t size, std::uint32_t state) {
  for (std::size_t i = 0; i < size; ++i) {
    state ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) state = (state >> 1) ^ (0xEDB88320u & (0u - (state & 1u)));
  }
  return state;
}

// Bytes of at least the header's 25: the body's length (at 5) and the checksum (at 21, of the
// body and then bytes 4 to 20) written for them.
inline void makeLengthAndChecksumRight(std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kHeaderSize = 25, kBodyLengthAt = 5, kChecksumAt = 21, kVersionAt = 4;
  const auto body = static_cast<std::uint32_t>(bytes.size() - kHeaderSize);
  for (int i = 0; i < 4; ++i) bytes[kBodyLengthAt + i] = static_cast<std::uint8_t>(body >> (8 * i));
  std::uint32_t state = crcOf(bytes.data() + kHeaderSize, body, ~0u);
  state = ~crcOf(bytes.data() + kVersionAt, kChecksumAt - kVersionAt, state);
  for (int i = 0; i < 4; ++i) bytes[kChecksumAt + i] = static_cast<std::uint8_t>(state >> (8 * i));
}

// Sets the header's count of keys (at 9) and makes the rest right.
inline void setKeyCount(std::vector<std::uint8_t>& bytes, std::uint32_t count) {
  for (int i = 0; i < 4; ++i) bytes[9 + i] = static_cast<std::uint8_t>(count >> (8 * i));
  makeLengthAndChecksumRight(bytes);
}

}  // namespace jorp::test
