// The page's elements (index.html), looked up once: the modules share them from here.
export const body = document.body;
export const canvas = document.getElementById('screen');
export const keypad = document.getElementById('keypad');
export const keyboardOpener = document.getElementById('keyboard-opener');
export const textField = document.getElementById('text-field');
export const screenText = document.getElementById('screen-text');
export const title = document.getElementById('title');
export const prompt = document.getElementById('prompt');
export const keptChoice = document.getElementById('kept-choice');
export const continueButton = document.getElementById('continue-game');
export const newGameButton = document.getElementById('new-game');
export const ended = document.getElementById('ended');
export const endedText = document.getElementById('ended-text');
export const again = document.getElementById('again');
export const fullScreenButton = document.getElementById('fullscreen');
