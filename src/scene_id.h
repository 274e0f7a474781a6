// Every scene of the game by name. Scenes return the identifier of the scene that comes next and
// game.cpp maps identifiers to scene functions, so the shell and the story never call each other.
#pragma once

namespace jorp {

enum class SceneId {
  // The program shell.
  Startup,
  Questions,
  MainMenu,
  QuitConfirmation,
  ProgramViewer,
  CircleDemo,
  PlaceholderProgram,

  // The opening and the crossroads.
  StoryOpening,
  Crossroads,

  // Kerkenhuis: the square and the bakery.
  KerkenhuisArrival,
  KerkenhuisSquare,
  Bakery,
  BakeryAnswer1,
  BakeryAnswer2,
  BakeryAnswer3,
  BakeryAnswer4,
  BakeryAnswer5,
  SausageDelivery,
  // Kerkenhuis: the butcher and the bank.
  ButcherShop,
  ButcherAnswer1,
  ButcherAnswer2,
  SausageSale,
  Bank,
  BankAnswer1,
  BankAnswer2,
  BankPayout,
  // Kerkenhuis: the forest and the magic user.
  Statue,
  ThiefAlarm,
  AtticStory,

  // Huisenkerk: the square and the gym.
  HuisenkerkArrival,
  HuisenkerkSquare,
  Gym,
  GymReply1,
  GymReply2,
  GymReply3,
  SingingScene,
  // Huisenkerk: the football club and the thief's hideout.
  FootballClub,
  FootballReply1,
  FootballReply2,
  SingingLesson,
  ThiefHideout,
  FailedTheft,
  MagnetEnding,

  // Laatookmaar: the square and the fencing school.
  LaatookmaarArrival,
  LaatookmaarSquare,
  FencingSchool,
  FencingReply1,
  FencingReply2,
  DuelOffer,
  Duel,
  // Laatookmaar: the pottery.
  Pottery,
  PotteryReply1,
  PotteryReply2,
  PotteryReply4,
  PotteryReply5,
  PotteryTip,
  PotteryAspirins,
  // Laatookmaar: the pharmacy (its exit scene is a sub-scene, run from the square).
  Pharmacy,
  PharmacyReply1,
  PharmacyReply2,
  PharmacyReply3,
  PharmacyReply4,

  // The finale.
  FinaleFirstAside,
  HelpSpellQuestion,
  GameOver,
  VictoryAnimation,
  Congratulation,
  Credits,
};

}  // namespace jorp
