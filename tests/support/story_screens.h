// Screens of the story that tests of every kind look for: the scene tests compare them with the
// decoded screen, and the end-to-end scripts and the page's tests, which play the story in a
// real window or browser, get their rows from jorp_story_screen (tests/e2e/story_screen.cpp).
#pragma once

#include <string>
#include <vector>

namespace jorp::test {

// The main menu of the program shell, where the story starts.
inline const std::vector<std::string> kMainMenu = {
    "welkom in het kopmenu",
    "ik had hier wel hoofdmenu willen zetten",
    ", maar daar was geen schijfruimte voor",
    "Wat zal je eens gaan doen?",
    "",
    "1 spel spelen",
    "",
    "2 programmaatjes van jorp bekijken",
    "",
    "3 Ik wil weg!!!!!!",
};

// The crossroads from which Jorp sets out to the villages.
inline const std::vector<std::string> kCrossroads = {
    "Grote Jorp ging dus op pad.",
    "Hij wist dat Gurbo Kwabbelaar",
    "3 dorpjes had waar hij graag heen ging",
    "(Jorp wist dat uit de roddelbladen,",
    "maar dat doet hier niet ter zake.)",
    "",
    "Waar ging Jorp heen?",
    "",
    "1 naar het dorp: Huisenkerk",
    "",
    "2 naar het dorp: Kerkenhuis",
    "",
    "3 naar het dorp: Laatookmaar",
    "",
    "",
    "toets 1,2 of 3",
};

// The square of Huisenkerk with its three buildings.
inline const std::vector<std::string> kHuisenkerkSquare = {
    "Jorp kan 3 gebouwen binnen,",
    "welke gaat hij binnen?",
    "",
    "1 de gymzaal",
    "",
    "2 de voetbalclub",
    "",
    "3 de geheime schuilplaats van de",
    "  dief",
};

}  // namespace jorp::test
