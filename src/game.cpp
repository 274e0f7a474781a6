/*
 * Plays the game as a chain of scenes: each scene function works on the Run and returns the
 * identifier of the scene that follows, which the switch turns back into a function. runGame
 * fetches the kept bytes, playFrom builds the layers of one run on top of the platform, and
 * runScenes loops over the scenes. The loop has no exit of its own, so a run ends by exception.
 * ProgramEnd becomes the exit code, a PresentationFailure is handed to the run's io, and
 * RecordRefused makes runGame play once more without a record.
 */
#include "game.h"

#include "adventure/finale.h"
#include "adventure/huisenkerk.h"
#include "adventure/kerkenhuis.h"
#include "adventure/laatookmaar.h"
#include "adventure/opening.h"
#include "platform/kept_game_platform.h"
#include "shell/main_menu.h"
#include "shell/program_viewer.h"
#include "shell/questions.h"
#include "shell/startup.h"

namespace jorp {

namespace {

// The map of the whole game: every scene identifier and the function that shows it.
Scene sceneFor(SceneId id) {
  // There is no default case, so a compiler with its switch warning on can point out an identifier
  // that has no function here.
  switch (id) {
    case SceneId::Startup:
      return startup;
    case SceneId::Questions:
      return nameAndAgeQuestions;
    case SceneId::MainMenu:
      return mainMenu;
    case SceneId::QuitConfirmation:
      return quitConfirmation;
    case SceneId::ProgramViewer:
      return programViewer;
    case SceneId::CircleDemo:
      return circleDemo;
    case SceneId::PlaceholderProgram:
      return placeholderProgram;
    case SceneId::StoryOpening:
      return storyOpening;
    case SceneId::Crossroads:
      return crossroads;
    case SceneId::KerkenhuisArrival:
      return kerkenhuisArrival;
    case SceneId::KerkenhuisSquare:
      return kerkenhuisSquare;
    case SceneId::Bakery:
      return bakery;
    case SceneId::BakeryAnswer1:
      return bakeryAnswer1;
    case SceneId::BakeryAnswer2:
      return bakeryAnswer2;
    case SceneId::BakeryAnswer3:
      return bakeryAnswer3;
    case SceneId::BakeryAnswer4:
      return bakeryAnswer4;
    case SceneId::BakeryAnswer5:
      return bakeryAnswer5;
    case SceneId::SausageDelivery:
      return sausageDelivery;
    case SceneId::ButcherShop:
      return butcherShop;
    case SceneId::ButcherAnswer1:
      return butcherAnswer1;
    case SceneId::ButcherAnswer2:
      return butcherAnswer2;
    case SceneId::SausageSale:
      return sausageSale;
    case SceneId::Bank:
      return bank;
    case SceneId::BankAnswer1:
      return bankAnswer1;
    case SceneId::BankAnswer2:
      return bankAnswer2;
    case SceneId::BankPayout:
      return bankPayout;
    case SceneId::Statue:
      return statue;
    case SceneId::ThiefAlarm:
      return thiefAlarm;
    case SceneId::AtticStory:
      return atticStory;
    case SceneId::HuisenkerkArrival:
      return huisenkerkArrival;
    case SceneId::HuisenkerkSquare:
      return huisenkerkSquare;
    case SceneId::Gym:
      return gym;
    case SceneId::GymReply1:
      return gymReply1;
    case SceneId::GymReply2:
      return gymReply2;
    case SceneId::GymReply3:
      return gymReply3;
    case SceneId::SingingScene:
      return singingScene;
    case SceneId::FootballClub:
      return footballClub;
    case SceneId::FootballReply1:
      return footballReply1;
    case SceneId::FootballReply2:
      return footballReply2;
    case SceneId::SingingLesson:
      return singingLesson;
    case SceneId::ThiefHideout:
      return thiefHideout;
    case SceneId::FailedTheft:
      return failedTheft;
    case SceneId::MagnetEnding:
      return magnetEnding;
    case SceneId::LaatookmaarArrival:
      return laatookmaarArrival;
    case SceneId::LaatookmaarSquare:
      return laatookmaarSquare;
    case SceneId::FencingSchool:
      return fencingSchool;
    case SceneId::FencingReply1:
      return fencingReply1;
    case SceneId::FencingReply2:
      return fencingReply2;
    case SceneId::DuelOffer:
      return duelOffer;
    case SceneId::Duel:
      return duel;
    case SceneId::Pottery:
      return pottery;
    case SceneId::PotteryReply1:
      return potteryReply1;
    case SceneId::PotteryReply2:
      return potteryReply2;
    case SceneId::PotteryReply4:
      return potteryReply4;
    case SceneId::PotteryReply5:
      return potteryReply5;
    case SceneId::PotteryTip:
      return potteryTip;
    case SceneId::PotteryAspirins:
      return potteryAspirins;
    case SceneId::Pharmacy:
      return pharmacy;
    case SceneId::PharmacyReply1:
      return pharmacyReply1;
    case SceneId::PharmacyReply2:
      return pharmacyReply2;
    case SceneId::PharmacyReply3:
      return pharmacyReply3;
    case SceneId::PharmacyReply4:
      return pharmacyReply4;
    case SceneId::FinaleFirstAside:
      return finaleFirstAside;
    case SceneId::HelpSpellQuestion:
      return helpSpellQuestion;
    case SceneId::GameOver:
      return gameOver;
    case SceneId::VictoryAnimation:
      return victoryAnimation;
    case SceneId::Congratulation:
      return congratulation;
    case SceneId::Credits:
      return credits;
  }
  // Reached only when id matches no case; without this return the function would end without a
  // value, which is undefined behaviour.
  return mainMenu;
}

}  // namespace

// Control leaves here only by exception, as callers may count on from the noreturn declaration.
void runScenes(Run& run, SceneId first) {
  // Holds the only link between two scenes; whatever else a scene passes on must live in the Run.
  SceneId next = first;
  try {
    // A scene has returned before the next is called, so the stack does not grow however long the
    // game lasts. At the crossroads, "2" with Kerkenhuis unfinished returns KerkenhuisArrival, and
    // the next turn calls kerkenhuisArrival.
    for (;;) next = sceneFor(next)(run);
  } catch (const PresentationFailure& failure) {
    // The handler stands outside the loop, so no scene follows a failed one. This call has to
    // leave by throwing: coming back from it would let a noreturn function return.
    run.io.endAfterFailure(failure);
  }
}

namespace {

// One run, continuing from the record if there is one and afresh on nullopt. The game platform is
// built outside the outer try, so the catch-all can still ask it whether it was replaying.
// Services and Run are built inside, each on the one before, and are destroyed in reverse order.
int playFrom(Platform& platform, std::optional<KeyRecord> record) {
  KeptGamePlatform game(platform, std::move(record));
  try {
    Services services(game);
    Run run(services);
    try {
      // The first scene is the same with a record or without one.
      runScenes(run, SceneId::Startup);
    } catch (const ProgramEnd& end) {
      // The inner try catches ProgramEnd before the catch-all can see it, so an ordinary end does
      // not make this function empty the store.
      return end.exitCode;
    }
  } catch (...) {
    // A replay that does not reach its screen, or fails in any way, is not met again: its record
    // is forgotten.
    if (game.replaying() && platform.gameStore() != nullptr) platform.gameStore()->keep({});
    // Passed on with its type intact, so runGame can tell RecordRefused from the failures it
    // leaves to its own caller.
    throw;
  }
}

}  // namespace

// The store is null on a platform that keeps no games; the kept bytes are then empty.
int runGame(Platform& platform) {
  GameStore* store = platform.gameStore();
  const std::vector<std::uint8_t> kept =
      store != nullptr ? store->load() : std::vector<std::uint8_t>{};
  std::optional<KeyRecord> record = readKeyRecord(kept);
  // Bytes that give no record are dropped, so the next start does not meet them again. The store
  // needs no null test here, since only a store can have supplied bytes.
  if (!kept.empty() && !record) store->keep({});
  try {
    // The record is moved away here, so the handler must not use it. The second run is called from
    // inside the handler, so an exception from it leaves runGame and there is no third try.
    return playFrom(platform, std::move(record));
  } catch (const RecordRefused&) {
    // Nothing of the replay was shown or sounded: the game starts afresh, as if none was kept.
    return playFrom(platform, std::nullopt);
  }
}

}  // namespace jorp
