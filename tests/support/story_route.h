// The story's route as a player takes it, written once: section by section, each step's keys and
// rows that the screen it leads to shows. The scene tests' playthroughs (playthroughs.h) take
// their keys from it and story_route_test plays it on the headless platform; the end-to-end
// scripts (e2e/story_steps.bash) and the page's tests (web/story_steps.mjs), which play it in a
// real window or browser, get it from jorp_story_screen (e2e/story_screen.cpp).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/story_screens.h"

namespace jorp::test {

struct RouteStep {
  // A name typed first and ended with Enter ("" for none).
  std::string typed;
  // Then these keys, by the page keypad's names: "0" to "9", "spatie", "Enter", "Esc"; "any" for
  // a key with no meaning there (the desktop's drivers press letters, the page's a space).
  std::vector<std::string> keys;
  // The screen the step leads to, for messages.
  std::string what;
  // Rows that screen shows, each one somewhere on it (none: the step waits for nothing).
  std::vector<std::string> rows;
  // How long the screen may take to come, in seconds (0: the driver's default).
  int seconds = 0;
  // The screen mode the screen is read in.
  int mode = 7;
};

struct RouteSection {
  std::string name;
  std::vector<RouteStep> steps;
};

// A screen that comes only once music queued earlier has played far enough: a loading screen
// stays up while background music (the story tune, the gym's tunes) still sounds, and the gym
// holds its prompt until its tune fits in the queue.
inline constexpr int kAfterMusic = 120;

inline RouteStep loading(const std::string& digit, const std::string& village) {
  return {"",
          {digit},
          "the loading screen of " + village,
          {"          entering " + village, "       please wait while loading"}};
}

inline const std::vector<RouteSection>& storyRoute() {
  static const std::vector<RouteSection> route = {
      // From the dedication to the main menu, with the name Anna and age 5.
      {"introduction",
       {{"", {}, "the name question", {"hoe heet jorp zijn vriendinnetje?"}},
        {"Anna", {"5", "spatie", "spatie"}, "the main menu", {kMainMenu[0]}}}},
      // The main menu's "1", the opening with its story tune and redo gag, to the crossroads.
      {"story-opening",
       {{"", {"1"}, "the story opening", {"Op een dag werd Jorp geboren,"}},
        // The gag starts once the story tune's tail fits in the queue, about twelve seconds in.
        {"", {}, "the redo gag", {"?"}, 40},
        {"", {"any", "any", "any", "any", "any"}, "the end of the gag", {"haat je dat ook al zo?"}},
        {"", {"spatie"}, "the crossroads", kCrossroads}}},
      // Kerkenhuis up to the bought sausage: the baker's request, the bank's payout, the
      // butcher's sale.
      {"kerkenhuis-errands",
       {loading("2", "kerkenhuis"),
        {"", {}, "the Kerkenhuis square", {"Jorp kwam aan in Kerkenhuis."}, kAfterMusic},
        {"", {"1"}, "the bakery", {"Grote Jorp stapt koen de bakker binnen."}},
        {"", {"5"}, "the baker's request", {"Ik zou graag wat belegde broodjes"}},
        {"", {"spatie", "6", "3"}, "the bank", {"Grote Jorp komt de WHFTZ-bank binnen"}},
        {"", {}, "the bank's menu after the queue", {"4 Shit, verkeerde bank, doei!"}, 30},
        {"", {"3"}, "the payout", {"wegwezen!"}},
        {"", {"spatie", "2", "4"}, "the sausage sale", {"hier is je worst ventje"}},
        {"", {"spatie"}, "the butcher's shop with the sausage question", {"4 heb je worst?"}}}},
      {"kerkenhuis-back-to-the-square",
       {{"", {"3"}, "the Kerkenhuis square", {"Jorp kwam aan in Kerkenhuis."}, kAfterMusic}}},
      // Into Kerkenhuis again (its errands begun) from the crossroads.
      {"kerkenhuis-again",
       {loading("2", "kerkenhuis"),
        {"", {}, "the Kerkenhuis square", {"Jorp kwam aan in Kerkenhuis."}, kAfterMusic}}},
      // The rest of Kerkenhuis from the square (the sausage already bought): the delivery, the
      // statue's right answer and the attic story, back to the crossroads.
      {"kerkenhuis-finish",
       {{"", {"1"}, "the bakery with the sausage", {"7 hier heb je je worst"}},
        {"", {"7"}, "the sausage delivery", {"Heerlijk, worst!"}},
        {"", {"spatie"}, "the statue", {"Oh ja? En wat is dan het wachtwoord?"}},
        {"", {"2"}, "the first attic screen", {"Mooi, zegt het beeld, je kunt naar"}},
        {"", {"spatie"}, "the second attic screen", {"Ik ben 1 van die experimenten."}},
        {"", {"spatie"}, "the crossroads", kCrossroads}}},
      // From the square with the sausage bought straight on to the statue's question.
      {"to-the-statue", {{"", {"1", "7", "spatie"}, "the statue", {"1 Gammena gammena"}}}},
      {"huisenkerk",
       {loading("1", "huisenkerk"),
        {"", {}, "the Huisenkerk arrival", {"toets een toets."}, kAfterMusic},
        {"", {"spatie"}, "the Huisenkerk square", kHuisenkerkSquare},
        {"", {"2", "3"}, "the singing lesson", {"tuurlijk mag je leren zingen,"}},
        {"", {"spatie", "4", "1"}, "the gym with the song", {"5 mag ik wat zingen?"}},
        {"", {"5"}, "the singing", {"Jorp begint met zingen."}, kAfterMusic},
        {"",
         {"spatie", "4", "3"},
         "the hideout with the magnet",
         {"3 gebruik magneet op geld"},
         kAfterMusic},
        {"", {"3"}, "the magnet ending", {"Jorp gebruikt de magneet en grijpt de"}},
        {"", {"spatie"}, "the crossroads", kCrossroads}}},
      {"laatookmaar",
       {loading("3", "laatookmaar"),
        {"", {}, "the Laatookmaar square", {"Jorp kwam Laatookmaar binnen,"}, kAfterMusic},
        {"", {"3"}, "the pharmacy", {"5 Doegies"}},
        {"", {"5"}, "the way out of the pharmacy", {"Dat was makkelijk!"}},
        {"", {"spatie", "2", "7"}, "the aspirins", {"Mijn koppijn is over."}},
        {"", {"spatie", "3"}, "the potter's tip", {"Meer kan ik niet zeggen."}},
        {"", {"spatie", "6", "1", "3"}, "the duel offer", {"Hoezo? vraagt Grote Jorp."}},
        {"", {"spatie", "5"}, "the duel won", {"Jorp en Jorp gaan vechten."}},
        {"", {"spatie"}, "the crossroads", kCrossroads}}},
      // From the crossroads with all three villages done to the help-spell question.
      {"finale-question",
       {{"", {"spatie"}, "the first aside", {"Jorp had alle 3 de steden uitgespeeld,"}},
        {"", {"spatie"}, "the help-spell question", {"2 je kast de Help-spell niet."}}}},
      // The help-spell cast, to the credits.
      {"victory",
       {{"", {"1"}, "the end of the victory animation", {"toets een toets"}, 60},
        {"", {"spatie"}, "the congratulation", {"Hoera! je hebt de avonturen van grote", "doei!"}},
        {"",
         {"spatie"},
         "the credits, kept in view",
         {"Thank jou voor starting up de avonturen van Grote Jorp", "", "aan verbonden."},
         0,
         12}}},
  };
  return route;
}

inline const RouteSection& routeSection(const std::string& name) {
  for (const RouteSection& section : storyRoute())
    if (section.name == name) return section;
  throw std::invalid_argument("no route section " + name);
}

// The desktop's key text of a keypad name; the n-th "any" of a step is the n-th letter.
inline Text routeKeyText(const std::string& key, int anyBefore) {
  if (key == "spatie") return " ";
  if (key == "Enter") return "\r";
  if (key == "Esc") return "\x1b";
  if (key == "any") return Text(1, static_cast<char>('a' + anyBefore));
  return key;
}

// The keys of a step as the game gets them: the typed name's characters and Enter, then its keys.
inline std::vector<Text> stepKeyTexts(const RouteStep& step) {
  std::vector<Text> keys;
  if (!step.typed.empty()) {
    for (char c : step.typed) keys.emplace_back(1, c);
    keys.push_back("\r");
  }
  int any = 0;
  for (const std::string& key : step.keys)
    keys.push_back(routeKeyText(key, key == "any" ? any++ : any));
  return keys;
}

// The keys of the route's sections in this order.
inline std::vector<Text> routeKeys(std::initializer_list<const char*> sections) {
  std::vector<Text> keys;
  for (const char* name : sections)
    for (const RouteStep& step : routeSection(name).steps)
      for (const Text& key : stepKeyTexts(step)) keys.push_back(key);
  return keys;
}

}  // namespace jorp::test
