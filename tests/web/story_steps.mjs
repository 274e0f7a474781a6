// The story's steps as a player takes them, for the web tests: the same route as the desktop's
// end-to-end story (tests/e2e/story_steps.bash), each step pressing its keys and waiting for the
// rows of the screen it leads to, read back from screenshots. A player is { page, press, typeName }:
// press(...keys) gives the keys by the keypad's names ('0' to '9', 'j', 'n', 'Esc', 'Enter',
// 'spatie'), by touch or by keyboard; typeName(text) types the name and ends it.
import { expectRows, press, sleep, storyScreen, tap } from './web_session.mjs';

// The main menu's whole screen.
export const mainMenu = `welkom in het kopmenu
ik had hier wel hoofdmenu willen zetten
, maar daar was geen schijfruimte voor
Wat zal je eens gaan doen?

1 spel spelen

2 programmaatjes van jorp bekijken

3 Ik wil weg!!!!!!`;

// A player at a keyboard.
export const keyboardPlayer = (page) => ({
  page,
  // The keyboard's keys for the keypad's names: Space as the character, which every engine's
  // key names know.
  press: (...keys) => press(page, ...keys.map((key) => ({ spatie: ' ', Esc: 'Escape' })[key] ?? key)),
  typeName: async (text) => {
    await page.keyboard.type(text, { delay: 80 });
    await press(page, 'Enter');
  },
});

// A player by touch alone: taps on the keypad, the name through the phone's keyboard (its
// committed text, then its Enter).
export const touchPlayer = (page, typeWithPhoneKeyboard) => ({
  page,
  press: (...keys) => tap(page, ...keys),
  typeName: typeWithPhoneKeyboard,
});

// A screen that comes only once music queued earlier has played far enough.
const afterMusic = { seconds: 120 };

export async function introduction(player) {
  await expectRows(player.page, 'the name question', 'hoe heet jorp zijn vriendinnetje?');
  await player.typeName('Anna');
  await player.press('5', 'spatie', 'spatie');
  await expectRows(player.page, 'the main menu', 'welkom in het kopmenu');
}

export async function storyOpening(player) {
  await player.press('1');
  await expectRows(player.page, 'the story opening', 'Op een dag werd Jorp geboren,');
  // The gag starts once the story tune's tail fits in the queue, about twelve seconds in.
  await expectRows(player.page, 'the redo gag', '?', { seconds: 40 });
  await player.press('spatie', 'spatie', 'spatie', 'spatie', 'spatie');
  await expectRows(player.page, 'the end of the gag', 'haat je dat ook al zo?');
  await player.press('spatie');
  await crossroadsShown(player);
}

export async function crossroadsShown(player) {
  await expectRows(player.page, 'the crossroads', storyScreen('crossroads'));
}

export async function enterVillage(player, digit, name) {
  await player.press(digit);
  await expectRows(player.page, `the loading screen of ${name}`,
    `          entering ${name}\n       please wait while loading`);
}

// Plays the steps in order: each presses its keys, then waits for its rows.
async function play(player, steps) {
  for (const [keys, what, rows, options] of steps) {
    await player.press(...keys);
    await expectRows(player.page, what, rows, options);
  }
}

export async function kerkenhuisErrands(player) {
  await enterVillage(player, '2', 'kerkenhuis');
  await play(player, [
    [[], 'the Kerkenhuis square', 'Jorp kwam aan in Kerkenhuis.', afterMusic],
    [['1'], 'the bakery', 'Grote Jorp stapt koen de bakker binnen.'],
    [['5'], "the baker's request", 'Ik zou graag wat belegde broodjes'],
    [['spatie', '6', '3'], 'the bank', 'Grote Jorp komt de WHFTZ-bank binnen'],
    [[], "the bank's menu after the queue", '4 Shit, verkeerde bank, doei!', { seconds: 30 }],
    [['3'], 'the payout', 'wegwezen!'],
    [['spatie', '2', '4'], 'the sausage sale', 'hier is je worst ventje'],
    [['spatie'], "the butcher's shop with the sausage question", '4 heb je worst?'],
  ]);
}

export async function kerkenhuisFinish(player) {
  await play(player, [
    [[], 'the Kerkenhuis square', 'Jorp kwam aan in Kerkenhuis.', afterMusic],
    [['1'], 'the bakery with the sausage', '7 hier heb je je worst'],
    [['7'], 'the sausage delivery', 'Heerlijk, worst!'],
    [['spatie'], 'the statue', 'Oh ja? En wat is dan het wachtwoord?'],
    [['2'], 'the first attic screen', 'Mooi, zegt het beeld, je kunt naar'],
    [['spatie'], 'the second attic screen', 'Ik ben 1 van die experimenten.'],
  ]);
  await player.press('spatie');
  await crossroadsShown(player);
}

export async function huisenkerk(player) {
  await enterVillage(player, '1', 'huisenkerk');
  await play(player, [
    [[], 'the Huisenkerk arrival', 'toets een toets.', afterMusic],
    [['spatie'], 'the Huisenkerk square', storyScreen('huisenkerk-square')],
    [['2', '3'], 'the singing lesson', 'tuurlijk mag je leren zingen,'],
    [['spatie', '4', '1'], 'the gym with the song', '5 mag ik wat zingen?'],
    // The gym holds its prompt until its tune fits in the music queue behind what still sounds.
    [['5'], 'the singing', 'Jorp begint met zingen.', afterMusic],
    [['spatie', '4', '3'], 'the hideout with the magnet', '3 gebruik magneet op geld', afterMusic],
    [['3'], 'the magnet ending', 'Jorp gebruikt de magneet en grijpt de'],
  ]);
  await player.press('spatie');
  await crossroadsShown(player);
}

export async function laatookmaar(player) {
  await enterVillage(player, '3', 'laatookmaar');
  await play(player, [
    [[], 'the Laatookmaar square', 'Jorp kwam Laatookmaar binnen,', afterMusic],
    [['3'], 'the pharmacy', '5 Doegies'],
    [['5'], 'the way out of the pharmacy', 'Dat was makkelijk!'],
    [['spatie', '2', '7'], 'the aspirins', 'Mijn koppijn is over.'],
    [['spatie', '3'], "the potter's tip", 'Meer kan ik niet zeggen.'],
    [['spatie', '6', '1', '3'], 'the duel offer', 'Hoezo? vraagt Grote Jorp.'],
    [['spatie', '5'], 'the duel won', 'Jorp en Jorp gaan vechten.'],
  ]);
  await player.press('spatie');
  await crossroadsShown(player);
}

// All three villages, with an Escape out of Kerkenhuis in the middle: its flags are kept.
export async function allVillages(player) {
  await kerkenhuisErrands(player);
  await player.press('Esc');
  await expectRows(player.page, 'the main menu after Escape', 'welkom in het kopmenu');
  await storyOpening(player);
  await enterVillage(player, '2', 'kerkenhuis');
  await kerkenhuisFinish(player);
  await player.press('2');
  await sleep(500);
  await crossroadsShown(player); // a finished village only redraws the crossroads
  await huisenkerk(player);
  await laatookmaar(player);
}

// From the crossroads with all three villages done to the victory's credits.
export async function finaleToVictory(player) {
  await play(player, [
    [['spatie'], 'the first aside', 'Jorp had alle 3 de steden uitgespeeld,'],
    [['spatie'], 'the help-spell question', '2 je kast de Help-spell niet.'],
    [['1'], 'the end of the victory animation', 'toets een toets', { seconds: 60 }],
    [['spatie'], 'the congratulation', 'Hoera! je hebt de avonturen van grote\ndoei!'],
    [['spatie'], 'the credits, kept in view',
      'Thank jou voor starting up de avonturen van Grote Jorp\n\naan verbonden.', { mode: 12 }],
  ]);
}
