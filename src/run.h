// One run of the game: its presentation services, its assets and the game variables, all passed
// by reference from scene to scene.
#pragma once

#include "assets.h"
#include "platform/text.h"
#include "presentation/services.h"
#include "scene_id.h"

namespace jorp {

// The errands of Kerkenhuis: the baker asks for a sausage, the bank pays out, the butcher sells.
struct KerkenhuisFlags {
  Text sausageRequested;  // "1"
  Text hasMoney;          // "1"
  Text hasSausage;        // "1"
  friend bool operator==(const KerkenhuisFlags&, const KerkenhuisFlags&) = default;
};

// The errands of Huisenkerk: a singing lesson, then the magnet won at the song contest.
struct HuisenkerkFlags {
  Text hadSingingLesson;  // "1"
  Text hasMagnet;         // "1"
  friend bool operator==(const HuisenkerkFlags&, const HuisenkerkFlags&) = default;
};

// The errands of Laatookmaar: the pharmacy, the potter's aspirins and tip, the duel.
struct LaatookmaarFlags {
  Text pharmacyState;   // "binnen", then "geweest"
  Text duelOffered;     // "gevraagd"
  Text gotFencingTip;   // "gehad"
  Text potterHeadache;  // "over"
  friend bool operator==(const LaatookmaarFlags&, const LaatookmaarFlags&) = default;
};

// Texts that outlive a scene. Each starts empty, is only ever compared for equality and is never
// reset: Escape to the main menu keeps them all, so errands continue where they were left.
struct GameVariables {
  Text lastKey;
  Text girlfriendName;
  Text ageKey;
  Text doneKerkenhuis;
  Text doneHuisenkerk;
  Text doneLaatookmaar;
  KerkenhuisFlags kerkenhuis;
  HuisenkerkFlags huisenkerk;
  LaatookmaarFlags laatookmaar;
  friend bool operator==(const GameVariables&, const GameVariables&) = default;
};

// Most flags take only the value "1" once set; this is their test.
inline bool isSet(const Text& flag) {
  return flag == "1";
}

struct Run {
  explicit Run(Services& services) : io(services) {}
  Services& io;
  Assets assets;
  GameVariables vars;
};

using Scene = SceneId (*)(Run&);

}  // namespace jorp
