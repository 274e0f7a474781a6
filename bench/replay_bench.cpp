// How long continuing a kept game takes: the record of a whole playthrough (every village done,
// waiting at the finale's help-spell question) replayed from the start-up to its last screen, on
// the virtual clock, silent and undrawn, and handed over. Also a record that watched the circle
// demo for so many cycles before going on: the replay runs the demo's cycles again (it draws
// none of their circles).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string_view>

#include "platform/kept_game_platform.h"
#include "support/playthroughs.h"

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

}  // namespace

// `replay_bench --write-record FILE` writes the whole playthrough's record to the file (for the
// page's measurement, tests/web/measure-replay.mjs) instead of benchmarking.
int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--write-record") {
    const std::vector<std::uint8_t> bytes = recordOf(jorp::test::kToTheFinale);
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
