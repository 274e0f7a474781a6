// Fuzzes continuing a kept game as the page does it: the stored bytes read as a record, replayed
// on the headless platform's virtual clock and handed over (or refused, and the game started at
// the dedication). An input whose first byte is odd has its header's length and checksum made
// right first, so that the replay itself is reached, not only the reader's refusal. Every input
// must end in the handover or the dedication, quickly, and leave the store either empty or
// holding a record that reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game.h"
#include "platform/headless/headless_platform.h"
#include "platform/key_record.h"
#include "support/record_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if ((data[0] & 1) != 0 && bytes.size() >= 25) jorp::test::makeLengthAndChecksumRight(bytes);

  jorp::HeadlessPlatform platform;
  platform.keepFrames(false);
  jorp::MemoryGameStore store;
  store.bytes = bytes;
  platform.keepGamesIn(&store);
  try {
    jorp::runGame(platform);
  } catch (const jorp::ScriptFinished&) {
    // The handover's first wait for a key, or the dedication's: the page would wait there.
  }
  // What is kept afterwards is nothing, or a record the next start would read.
  if (!store.bytes.empty() && !jorp::readKeyRecord(store.bytes)) std::abort();
  return 0;
}
