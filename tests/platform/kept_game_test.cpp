// Keeping a game and continuing it: a game stopped after any of its keys, then replayed from its
// record, stands where the live game stood (the same screen, story state, random numbers and
// clock) and shows that screen; it plays on to the same end; an ended game is not kept; a record
// cut or damaged anywhere is refused whole, and one that replays to another screen is dropped and
// the game starts afresh.
#include <gtest/gtest.h>

#include "game.h"
#include "platform/kept_game_platform.h"
#include "support/playthroughs.h"
#include "support/record_bytes.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

using Pace = Player::Pace;

struct Playthrough {
  const char* name;
  Keys keys;
};

const Playthrough kPlaythroughs[] = {
    {"to the victory", concat({kToTheFinale, {"1", " ", " ", "q"}})},
    {"to game over", concat({kToTheFinale, {"2", "q"}})},
    {"through the program viewer, a village's first errand and the quit",
     concat({kIntroduction,
             {"2", "1", "x", "2", " ", "3"},  // the circle demo, the placeholder, back
             kStory,
             {"2", "1", "5", " ", "\x1b", "3", "n", "3", "j", "q"}})},
    {"to the thief alarm", concat({kIntroduction,
                                   kStory,
                                   Keys(kKerkenhuis.begin(), kKerkenhuis.begin() + 15),
                                   {"1"},
                                   {"q"}})},
};

// Where a game stands: what a continued game must have kept.
struct Stand {
  std::vector<std::uint8_t> text;
  int columns = 0;
  GameVariables vars;
  std::uint32_t random = 0;
  int mode = 0;
  Duration clock{0};
  friend bool operator==(const Stand&, const Stand&) = default;
};

struct Outcome {
  std::optional<int> exitCode;  // nothing: stopped waiting for a key
  Stand stand;
  bool ended = false;
  std::vector<std::uint8_t> kept;           // the store's bytes afterwards
  std::vector<std::uint8_t> lastShownText;  // of the last frame the real platform was given
  std::size_t framesShown = 0;
  // What the real platform was last told: the line being typed, and what the wait was for.
  Text typedLine;
  std::size_t typedCursor = 0;
  KeyWait keyWait = KeyWait::choice;
};

// Plays the keys, continuing the kept record if there is one.
// How a player plays: their pace, and how long each look for a key takes.
struct Style {
  Pace pace;
  Duration lookTime;
  const char* name;
  int looksBeforeKey = Player::kLooksBeforeKey;  // where the game looks without waiting
};
const Style kStyles[] = {
    {Pace::patient, Duration{0}, "a patient player"},
    {Pace::quick, Duration{0}, "a quick player"},
    {Pace::patient, std::chrono::milliseconds(7), "a patient player on a real clock"},
};

Outcome play(const Keys& keys, Style style, std::vector<std::uint8_t> kept = {}) {
  Player player(keys, style.pace, style.lookTime, style.looksBeforeKey);
  MemoryGameStore store;
  store.bytes = std::move(kept);
  player.keepGamesIn(&store);
  KeptGamePlatform game(player, readKeyRecord(store.bytes));
  Services services(game);
  Run run(services);
  Outcome out;
  out.exitCode = playScenes(run, SceneId::Startup);
  const ScreenText text = services.display.text().view();
  out.stand = {std::vector<std::uint8_t>(text.codes, text.codes + text.columns * text.rows),
               text.columns,
               run.vars,
               services.random.state(),
               services.console.mode().number,
               game.now()};
  out.ended = game.ended();
  out.kept = store.bytes;
  out.framesShown = player.frames().size();
  if (!player.frames().empty()) out.lastShownText = player.frames().back().text.codes;
  out.typedLine = player.typedLine();
  out.typedCursor = player.typedCursor();
  out.keyWait = player.waitAtFinish();
  return out;
}

Keys firstKeys(const Keys& keys, std::size_t n) {
  return Keys(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string shown(const Stand& stand) {
  std::string rows;
  for (std::size_t i = 0; i < stand.text.size(); ++i) {
    rows += static_cast<char>(stand.text[i]);
    if ((i + 1) % stand.columns == 0) rows += '\n';
  }
  return rows;
}

TEST(KeptGameTest, EveryPrefixOfWholePlaythroughsReplaysToWhereTheLiveGameStood) {
  for (const Playthrough& playthrough : kPlaythroughs) {
    for (const Style& style : kStyles) {
      for (std::size_t n = 0; n <= playthrough.keys.size(); ++n) {
        SCOPED_TRACE(std::string(playthrough.name) + ", " + style.name + ", after key " +
                     std::to_string(n));
        const Outcome live = play(firstKeys(playthrough.keys, n), style);
        // Kept exactly while a game has begun and not ended.
        ASSERT_EQ(live.kept.empty(), n == 0 || live.ended);
        if (live.kept.empty()) continue;
        const Outcome replay = play({}, style, live.kept);
        EXPECT_FALSE(replay.exitCode.has_value());
        EXPECT_EQ(replay.stand, live.stand) << "live:\n"
                                            << shown(live.stand) << "replayed:\n"
                                            << shown(replay.stand);
        // The screen the player was shown is shown again (the circle demo, which draws without
        // waiting, shows its circles only a refresh later), and only once the replay is over.
        if (live.lastShownText == live.stand.text) {
          EXPECT_EQ(replay.lastShownText, live.stand.text);
        }
        EXPECT_LE(replay.framesShown, 2u);
        EXPECT_EQ(replay.kept, live.kept);
        // The page's text field and its taps follow the game: after the handover the real
        // platform knows the name's line so far and whether any key goes on.
        EXPECT_EQ(replay.typedLine, live.typedLine);
        EXPECT_EQ(replay.typedCursor, live.typedCursor);
        EXPECT_EQ(replay.keyWait, live.keyWait);
      }
      // The game has ended: nothing is kept.
      const Outcome whole = play(playthrough.keys, style);
      if (style.pace == Pace::patient) {
        EXPECT_EQ(whole.exitCode, 0);
      }
      EXPECT_TRUE(whole.ended);
      EXPECT_TRUE(whole.kept.empty());
    }
  }
}

TEST(KeptGameTest, AContinuedGamePlaysOnToTheSameEnd) {
  const Keys& keys = kPlaythroughs[0].keys;
  const Keys toTheEnd = firstKeys(keys, keys.size() - 1);  // the credits, waiting for the last key
  const Outcome uninterrupted = play(toTheEnd, kStyles[0]);
  for (std::size_t n = 1; n < toTheEnd.size(); n += 7) {
    SCOPED_TRACE("continued after key " + std::to_string(n));
    const Outcome first = play(firstKeys(toTheEnd, n), kStyles[0]);
    const Keys rest(toTheEnd.begin() + static_cast<std::ptrdiff_t>(n), toTheEnd.end());
    const Outcome continued = play(rest, kStyles[0], first.kept);
    EXPECT_EQ(continued.stand, uninterrupted.stand);
    EXPECT_TRUE(continued.ended);
  }
}

// A game continued and played on keeps the record of the whole game (the replayed keys with the
// new ones, the look at the handover counted), so it can be continued again to where it stood;
// also when the handover came in the circle demo, which counts its looks, and when the player's
// next key was already waiting at the handover.
TEST(KeptGameTest, AContinuedGameKeepsTheRecordOfTheWholeGame) {
  const Keys& keys = kPlaythroughs[2].keys;  // through the program viewer's circle demo
  for (const Style& style : {kStyles[0], kStyles[1]}) {
    for (std::size_t more : {1, 3}) {
      for (std::size_t n = 1; n + more <= keys.size(); ++n) {
        SCOPED_TRACE(std::string(style.name) + ", continued after key " + std::to_string(n) +
                     " with " + std::to_string(more) + " more");
        const Outcome first = play(firstKeys(keys, n), style);
        if (first.kept.empty()) continue;
        const Keys next(keys.begin() + static_cast<std::ptrdiff_t>(n),
                        keys.begin() + static_cast<std::ptrdiff_t>(n + more));
        const Outcome continued = play(next, style, first.kept);
        if (continued.kept.empty()) continue;  // it ended
        const std::optional<KeyRecord> record = readKeyRecord(continued.kept);
        ASSERT_TRUE(record.has_value());
        ASSERT_EQ(record->keys.size(), n + more);
        for (std::size_t i = 0; i < n + more; ++i) EXPECT_EQ(record->keys[i].key, keys[i]);
        const Outcome again = play({}, style, continued.kept);
        EXPECT_EQ(again.stand, continued.stand);
      }
    }
  }
}

// A player who notes whether the game asked it for the audio device, and whether a line was
// being typed when the game last waited.
class ListeningPlayer : public Player {
 public:
  using Player::Player;
  bool openAudio(AudioSource& source) override {
    asked = true;
    return Player::openAudio(source);
  }
  void typingLine(bool now) override {
    typing = now;
    Player::typingLine(now);
  }
  void waitForEvent(Duration deadline) override {
    typingAtWait = typing;
    Player::waitForEvent(deadline);
  }
  bool asked = false;
  bool typing = false;
  bool typingAtWait = false;  // when the game last waited
};

// The real platform hears at the handover what the replay was told: the audio device asked for
// (not before), and a line being typed (the name's, in the middle of it).
TEST(KeptGameTest, TheHandoverTellsTheRealPlatformTheSoundAndTheTyping) {
  for (std::size_t n : {2, 12}) {
    SCOPED_TRACE("continued after key " + std::to_string(n));
    const Outcome live = play(firstKeys(kToTheFinale, n), kStyles[0]);
    ListeningPlayer player({}, Pace::patient);
    MemoryGameStore store;
    store.bytes = live.kept;
    player.keepGamesIn(&store);
    KeptGamePlatform game(player, readKeyRecord(store.bytes));
    Services services(game);
    EXPECT_FALSE(player.asked);  // not while replaying
    jorp::Run run(services);
    playScenes(run, SceneId::Startup);
    EXPECT_FALSE(game.replaying());
    EXPECT_TRUE(player.asked);
    EXPECT_EQ(player.typingAtWait, n == 2);
  }
}

TEST(KeptGameTest, ARecordCutOrDamagedAnywhereIsRefusedWhole) {
  const Outcome live = play(kToTheFinale, kStyles[0]);
  const std::vector<std::uint8_t>& bytes = live.kept;
  const std::optional<KeyRecord> whole = readKeyRecord(bytes);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->keys.size(), kToTheFinale.size());
  for (std::size_t i = 0; i < whole->keys.size(); ++i)
    EXPECT_EQ(whole->keys[i].key, kToTheFinale[i]);

  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(readKeyRecord(std::span(bytes).first(cut))) << "cut at " << cut;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (int flip : {0x01, 0x80}) {
      std::vector<std::uint8_t> damaged = bytes;
      damaged[at] = static_cast<std::uint8_t>(damaged[at] ^ flip);
      EXPECT_FALSE(readKeyRecord(damaged)) << "byte " << at << " flipped by " << flip;
    }
  }
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(readKeyRecord(longer));
}

// A record's bytes, written anew from its keys with this digest.
std::vector<std::uint8_t> rewritten(const std::vector<RecordedKey>& keys, std::uint64_t digest) {
  KeyRecordWriter writer;
  for (const RecordedKey& key : keys) writer.add(key);
  writer.setScreenDigest(digest);
  return writer.bytes();
}

// The keys with more after them, each a second after the one before.
std::vector<RecordedKey> followedBy(std::vector<RecordedKey> keys, const Keys& more) {
  for (const Text& key : more) keys.push_back({key, keys.back().at + std::chrono::seconds(1), 0});
  return keys;
}

// What no game makes is refused by the reader, up front: the bounds themselves are allowed, and
// one step past each is not. Nothing is reserved for keys the body cannot hold.
TEST(KeptGameTest, ARecordNoGameCouldMakeIsRefusedUpFront) {
  const std::vector<RecordedKey> keys = {{"1", std::chrono::seconds(1), 0},
                                         {"2", std::chrono::seconds(2), 3}};
  auto withLast = [&keys](Duration at, std::uint64_t looks) {
    std::vector<RecordedKey> changed = keys;
    changed.back().at = at;
    changed.back().emptyLooks = static_cast<std::uint32_t>(looks);
    return rewritten(changed, 1);
  };
  std::vector<std::uint8_t> mostKeys;
  {
    KeyRecordWriter writer;
    for (std::uint32_t i = 0; i < kMostRecordedKeys; ++i) EXPECT_TRUE(writer.add({"x", {}, 0}));
    EXPECT_FALSE(writer.add({"x", {}, 0}));  // the writer holds no more either
    mostKeys = writer.bytes();
  }
  std::vector<std::uint8_t> oneMore = mostKeys;
  oneMore.insert(oneMore.end(), {1, 'x', 0, 0});
  setKeyCount(oneMore, kMostRecordedKeys + 1);
  std::vector<std::uint8_t> claimsMore = rewritten(keys, 1);
  setKeyCount(claimsMore, 400'000);
  std::vector<std::uint8_t> claimsAll = rewritten(keys, 1);
  setKeyCount(claimsAll, UINT32_MAX);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool read;
  };
  const Case cases[] = {
      {"as many keys as a record holds", mostKeys, true},
      {"one key more", oneMore, false},
      {"400,000 keys claimed in a body of two", claimsMore, false},
      {"2^32 - 1 keys claimed", claimsAll, false},
      {"a day's looks in vain", withLast(std::chrono::seconds(2), kMostLooksBeforeKey), true},
      {"one look more", withLast(std::chrono::seconds(2), kMostLooksBeforeKey + 1), false},
      {"2^32 - 1 looks", withLast(std::chrono::seconds(2), UINT32_MAX), false},
      {"a key at the latest time", withLast(kLatestKeyTime, 0), true},
      {"a key just after it", withLast(kLatestKeyTime + Duration{1}, 0), false},
      {"a key a second before the end of time", withLast(kForever - std::chrono::seconds(1), 0),
       false},
      {"a key at the end of time", withLast(kForever, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<KeyRecord> record = readKeyRecord(c.bytes);
    EXPECT_EQ(record.has_value(), c.read);
    if (record) {
      EXPECT_LE(record->keys.capacity(), c.bytes.size());
    }
  }
}

// A game longer than a record holds plays on, and is not lost: its record stays as it stood at
// the last key it holds, and continues to that key's screen, where the game goes on.
TEST(KeptGameTest, AGameLongerThanARecordHoldsKeepsItsRecordAtTheLimit) {
  Keys keys = kIntroduction;
  keys.resize(kMostRecordedKeys + 5, "9");  // the main menu has no choice 9
  const Style style{Pace::quick, Duration{0}, "a quick player"};
  const Outcome live = play(keys, style);
  EXPECT_FALSE(live.ended);
  EXPECT_FALSE(live.exitCode.has_value());
  const std::optional<KeyRecord> record = readKeyRecord(live.kept);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->keys.size(), kMostRecordedKeys);
  keys.resize(kMostRecordedKeys);
  const Outcome atTheLimit = play(keys, style);
  EXPECT_EQ(atTheLimit.kept, live.kept);
  const Outcome continued = play({"9"}, style, live.kept);
  EXPECT_FALSE(continued.exitCode.has_value());
  EXPECT_EQ(continued.lastShownText, atTheLimit.lastShownText);
  EXPECT_EQ(continued.kept, live.kept);  // still full: kept as it stands
}

// The circle demo watched long (3,000 cycles a time) is replayed in one step, and stands where
// the live game stood: the same random numbers, clock and screen.
TEST(KeptGameTest, TheCircleDemoWatchedLongReplaysToTheSameStand) {
  const Style watcher{Pace::patient, Duration{0}, "a player who watches the demo", 3000};
  for (std::size_t n : {10, 11, 13}) {  // in the demo, back from it, back from a second watch
    SCOPED_TRACE("after key " + std::to_string(n));
    const Outcome live =
        play(firstKeys(concat({kIntroduction, {"2", "1", "x", "1", "x", "3"}}), n), watcher);
    const Outcome replay = play({}, watcher, live.kept);
    EXPECT_EQ(replay.stand, live.stand);
  }
}

// A page lost during the thief alarm kept the record of the key that set it off: continued, the
// alarm runs its course unseen and the game ends as it would have, its last screen shown until a
// key, and the record is forgotten (it is not refused: the game ended after its last key).
TEST(KeptGameTest, ARecordKeptDuringTheThiefAlarmContinuesToItsEnd) {
  struct KeepsEveryWrite : MemoryGameStore {
    void keep(std::span<const std::uint8_t> kept) override {
      if (!kept.empty()) lastKept.assign(kept.begin(), kept.end());
      MemoryGameStore::keep(kept);
    }
    std::vector<std::uint8_t> lastKept;
  };
  const Keys& toTheAlarm = kPlaythroughs[3].keys;
  Player live(toTheAlarm, Pace::patient);
  KeepsEveryWrite store;
  live.keepGamesIn(&store);
  EXPECT_EQ(runGame(live), 0);
  ASSERT_TRUE(store.bytes.empty());  // the live game ended
  const std::optional<KeyRecord> record = readKeyRecord(store.lastKept);
  ASSERT_TRUE(record.has_value());
  ASSERT_EQ(record->keys.size(), toTheAlarm.size() - 1);  // all but the key that ends the run

  const Outcome continued = play({}, kStyles[0], store.lastKept);
  EXPECT_FALSE(continued.exitCode.has_value());  // the last screen waits for its key
  EXPECT_TRUE(continued.ended);
  EXPECT_TRUE(continued.kept.empty());
  EXPECT_EQ(continued.stand.columns, 80);  // the alarm's mode, not the dedication's
  EXPECT_EQ(continued.lastShownText, continued.stand.text);
  EXPECT_EQ(continued.keyWait, KeyWait::endOfRun);
  EXPECT_EQ(play({"q"}, kStyles[0], store.lastKept).exitCode, 0);
}

TEST(KeptGameTest, AKeptRecordThatDoesNotReplayToItsScreenIsDroppedAndTheGameStartsAfresh) {
  const Outcome live = play(firstKeys(kToTheFinale, 30), kStyles[0]);
  const KeyRecord record = *readKeyRecord(live.kept);
  std::vector<RecordedKey> otherKeys = record.keys;
  otherKeys[20].key = "9";  // another story would have taken another path
  // At the quit's question, and in the name.
  const KeyRecord atTheQuit = *readKeyRecord(play(concat({kIntroduction, {"3"}}), kStyles[0]).kept);
  const KeyRecord inTheName = *readKeyRecord(play({"A", "n"}, kStyles[0]).kept);
  std::vector<RecordedKey> waitForever = record.keys;
  waitForever.back().at = kForever;

  struct Case {
    const char* what;
    std::vector<std::uint8_t> kept;
    bool continues;
  };
  const Case cases[] = {
      {"the record as kept", live.kept, true},
      {"another screen's digest", rewritten(record.keys, record.screenDigest + 1), false},
      {"another path to the same digest", rewritten(otherKeys, record.screenDigest), false},
      {"damaged bytes", std::vector<std::uint8_t>(live.kept.begin(), live.kept.end() - 1), false},
      {"the quit, then more keys", rewritten(followedBy(atTheQuit.keys, {"j", "1", "2"}), 0),
       false},
      {"a Break in the name", rewritten(followedBy(inTheName.keys, {kCtrlBreakKey, "a"}), 0),
       false},
      {"the last key at the end of time", rewritten(waitForever, record.screenDigest), false},
      {"junk", std::vector<std::uint8_t>(40, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player player({}, Pace::patient);
    MemoryGameStore store;
    store.bytes = c.kept;
    player.keepGamesIn(&store);
    EXPECT_THROW(runGame(player), ScriptFinished);
    ASSERT_FALSE(player.frames().empty());
    const std::vector<std::uint8_t>& text = player.frames().back().text.codes;
    const std::string top(text.begin(), text.begin() + 40);
    if (c.continues) {
      EXPECT_EQ(text, live.stand.text);
      EXPECT_EQ(store.bytes, live.kept);
    } else {
      // The dedication, and nothing kept until the new game's first key.
      EXPECT_EQ(top.substr(0, 35), "Dit is het spannende en ontroerende");
      EXPECT_TRUE(store.bytes.empty());
    }
  }
}

}  // namespace
}  // namespace jorp::test
