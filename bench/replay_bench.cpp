// How long continuing a kept game takes: the record of a whole playthrough (every village done,
// waiting at the finale's help-spell question) replayed from the start-up to its last screen, on
// the virtual clock, silent and undrawn, and handed over. Also records that watched the circle
// demo for so many cycles before going on (the replay skips the cycles, in a time that does not
// grow with them), and the record of as many keys as a record may hold, each leaving the circle
// demo after as many looks as a key may follow.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string_view>

#include "platform/kept_game_platform.h"
#include "support/playthroughs.h"
#include "support/record_bytes.h"

namespace {

using jorp::test::Keys;
using jorp::test::Player;

// The record the game kept after the keys, each pressed by a patient player, who watches the
// circle demo for so many cycles.
std::vector<std::uint8_t> recordOf(const Keys& keys, int demoCycles = Player::kLooksBeforeKey) {
  Player player(keys, Player::Pace::patient, jorp::Duration{0}, demoCycles);
  player.keepFrames(false);
  jorp::MemoryGameStore store;
  player.keepGamesIn(&store);
  jorp::KeptGamePlatform game(player, std::nullopt);
  jorp::Services services(game);
  jorp::Run run(services);
  jorp::test::playScenes(run, jorp::SceneId::Startup);
  return store.bytes;
}

void replay(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  for (auto _ : state) {
    Player player({}, Player::Pace::patient);
    player.keepFrames(false);
    jorp::MemoryGameStore store;
    store.bytes = bytes;
    player.keepGamesIn(&store);
    jorp::KeptGamePlatform game(player, jorp::readKeyRecord(store.bytes));
    jorp::Services services(game);
    jorp::Run run(services);
    jorp::test::playScenes(run, jorp::SceneId::Startup);
    if (game.replaying()) state.SkipWithError("the replay did not hand over");
    benchmark::DoNotOptimize(run.vars);
  }
  state.counters["keys"] = static_cast<double>(jorp::readKeyRecord(bytes)->keys.size());
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_ReplayWholePlaythrough(benchmark::State& state) {
  static const std::vector<std::uint8_t> bytes = recordOf(jorp::test::kToTheFinale);
  replay(state, bytes);
}
BENCHMARK(BM_ReplayWholePlaythrough)->Unit(benchmark::kMillisecond);

// The player watches the circle demo for so many cycles (a cycle takes about 0.2 ms to draw on
// the machine of docs/measurements.md, 0.2 s a thousand), then goes back to the main menu.
void BM_ReplayAfterTheCircleDemo(benchmark::State& state) {
  const int cycles = static_cast<int>(state.range(0));
  const std::vector<std::uint8_t> bytes =
      recordOf(jorp::test::concat({jorp::test::kIntroduction, {"2", "1", "x", "3"}}), cycles);
  replay(state, bytes);
  state.counters["cycles"] = cycles;
}
BENCHMARK(BM_ReplayAfterTheCircleDemo)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The keys of a record, its looks and times changed, written again (the screen's digest stays:
// the demo's cycles change no text).
std::vector<std::uint8_t> rewritten(const std::vector<jorp::RecordedKey>& keys,
                                    std::uint64_t digest) {
  jorp::KeyRecordWriter writer;
  for (const jorp::RecordedKey& key : keys) writer.add(key);
  writer.setScreenDigest(digest);
  return writer.bytes();
}

// A whole playthrough that first watches the circle demo for an hour (at 5,000 cycles a second,
// a fast machine's pace): the key that leaves it comes an hour and 18 million looks later.
std::vector<std::uint8_t> demoHourRecord() {
  const jorp::test::Keys keys = jorp::test::concat(
      {jorp::test::kIntroduction,
       {"2", "1", "x", "3"},
       jorp::test::Keys(jorp::test::kToTheFinale.begin() + jorp::test::kIntroduction.size(),
                        jorp::test::kToTheFinale.end())});
  const jorp::KeyRecord record = *jorp::readKeyRecord(recordOf(keys, 1));
  std::vector<jorp::RecordedKey> changed = record.keys;
  const std::size_t leaving = jorp::test::kIntroduction.size() + 2;  // the "x"
  changed[leaving].emptyLooks = 3600 * 5000;
  for (std::size_t i = leaving; i < changed.size(); ++i) changed[i].at += std::chrono::hours(1);
  return rewritten(changed, record.screenDigest);
}

// As many keys as a record may hold: into the circle demo and out of it again and again, each
// way out after as many looks as a key may follow, a day apart.
std::vector<std::uint8_t> mostKeysRecord() {
  const jorp::KeyRecord record = *jorp::readKeyRecord(
      recordOf(jorp::test::concat({jorp::test::kIntroduction, {"2", "1", "x"}}), 1));
  std::vector<jorp::RecordedKey> keys(record.keys.begin(), record.keys.end() - 2);
  while (keys.size() + 2 <= jorp::kMostRecordedKeys) {
    const jorp::Duration last = keys.back().at;
    keys.push_back({"1", last + std::chrono::seconds(1), 0});
    keys.push_back({"x", last + std::chrono::hours(24), jorp::kMostLooksBeforeKey});
  }
  return rewritten(keys, record.screenDigest);
}

// Records no game makes, each of a kind the game refuses: one claiming 400,000 keys, one whose
// key follows 2^32 - 1 looks in vain, one whose last key is at the end of time, and one that
// quits the game and has keys after the quit.
std::vector<std::uint8_t> refusedRecord(std::string_view kind) {
  const jorp::KeyRecord record = *jorp::readKeyRecord(
      recordOf(jorp::test::concat({jorp::test::kIntroduction, {"3"}})));  // the quit's question
  std::vector<jorp::RecordedKey> keys = record.keys;
  if (kind == "refused-keys") {
    std::vector<std::uint8_t> bytes = rewritten(keys, record.screenDigest);
    jorp::test::setKeyCount(bytes, 400'000);
    return bytes;
  }
  if (kind == "refused-looks") keys.back().emptyLooks = UINT32_MAX;
  if (kind == "refused-time") keys.back().at = jorp::kForever;
  if (kind == "refused-end")
    for (const char* key : {"j", "1", "2"})
      keys.push_back({key, keys.back().at + std::chrono::seconds(1), 0});
  return rewritten(keys, record.screenDigest);
}

void BM_ReplayAfterAnHourOfTheCircleDemo(benchmark::State& state) {
  static const std::vector<std::uint8_t> bytes = demoHourRecord();
  replay(state, bytes);
}
BENCHMARK(BM_ReplayAfterAnHourOfTheCircleDemo)->Unit(benchmark::kMillisecond);

void BM_ReplayTheMostKeysAndLooks(benchmark::State& state) {
  static const std::vector<std::uint8_t> bytes = mostKeysRecord();
  replay(state, bytes);
}
BENCHMARK(BM_ReplayTheMostKeysAndLooks)->Unit(benchmark::kMillisecond);

}  // namespace

// `replay_bench --write-record FILE [KIND]` writes a record to the file (for the page's tests and
// measurement, tests/web/, and the fuzzer's seeds) instead of benchmarking: the whole
// playthrough's, or KIND "demo-hour" or "most-keys", the records benchmarked above, or one of the
// refused kinds above, or "refused-keys-past-the-most": one key more than a record may hold.
int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--write-record") {
    const std::string_view kind = argc == 4 ? argv[3] : "playthrough";
    std::vector<std::uint8_t> bytes;
    if (kind == "demo-hour")
      bytes = demoHourRecord();
    else if (kind == "most-keys")
      bytes = mostKeysRecord();
    else if (kind == "refused-keys-past-the-most") {
      // The most keys and keys more (an "x" a time, in the viewer's menu) up to one past the most.
      bytes = mostKeysRecord();
      std::uint32_t count = static_cast<std::uint32_t>(jorp::readKeyRecord(bytes)->keys.size());
      for (; count <= jorp::kMostRecordedKeys; ++count) bytes.insert(bytes.end(), {1, 'x', 0, 0});
      jorp::test::setKeyCount(bytes, count);
    } else if (kind.starts_with("refused"))
      bytes = refusedRecord(kind);
    else
      bytes = recordOf(jorp::test::kToTheFinale);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
