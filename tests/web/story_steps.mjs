// The story's steps as a player takes them, for the web tests. The route itself, each step's keys
// and the rows of the screen it leads to, is the scene tests' (tests/support/story_route.h), the
// same as the desktop's end-to-end story (tests/e2e/story_steps.bash); each step presses its keys
// and waits for its rows, read back from screenshots. A player is { page, press, typeName }:
// press(...keys) gives the keys by the keypad's names ('0' to '9', 'j', 'n', 'Esc', 'Enter',
// 'spatie'), by touch or by keyboard; typeName(text) types the name and ends it.
import { expectRows, press, sleep, storyRoute, storyScreen, tap } from './web_session.mjs';

const route = storyRoute();

// The main menu's whole screen.
export const mainMenu = storyScreen('main-menu');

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

// Plays a section of the route: each step types its name, presses its keys (a key with no
// meaning there as a space, which the keypad has) and waits for its rows.
async function playRoute(player, section) {
  for (const { typed, keys, what, rows, seconds, mode } of route[section]) {
    if (typed) await player.typeName(typed);
    if (keys.length > 0) await player.press(...keys.map((key) => (key === 'any' ? 'spatie' : key)));
    if (rows.length > 0) await expectRows(player.page, what, rows.join('\n'), { mode, seconds: seconds || 15 });
  }
}

export const introduction = (player) => playRoute(player, 'introduction');

export const storyOpening = (player) => playRoute(player, 'story-opening');

export async function crossroadsShown(player) {
  await expectRows(player.page, 'the crossroads', storyScreen('crossroads'));
}

export async function enterVillage(player, digit, name) {
  await player.press(digit);
  await expectRows(player.page, `the loading screen of ${name}`,
    `          entering ${name}\n       please wait while loading`);
}

export const kerkenhuisErrands = (player) => playRoute(player, 'kerkenhuis-errands');

// The rest of Kerkenhuis from the square (the sausage already bought), back to the crossroads.
export const kerkenhuisFinish = (player) => playRoute(player, 'kerkenhuis-finish');

export const huisenkerk = (player) => playRoute(player, 'huisenkerk');

export const laatookmaar = (player) => playRoute(player, 'laatookmaar');

// All three villages, with an Escape out of Kerkenhuis in the middle: its flags are kept.
export async function allVillages(player) {
  await kerkenhuisErrands(player);
  await player.press('Esc');
  await expectRows(player.page, 'the main menu after Escape', 'welkom in het kopmenu');
  await storyOpening(player);
  await playRoute(player, 'kerkenhuis-again');
  await kerkenhuisFinish(player);
  await player.press('2');
  await sleep(500);
  await crossroadsShown(player); // a finished village only redraws the crossroads
  await huisenkerk(player);
  await laatookmaar(player);
}

// From the crossroads with all three villages done to the victory's credits.
export async function finaleToVictory(player) {
  await playRoute(player, 'finale-question');
  await playRoute(player, 'victory');
}
