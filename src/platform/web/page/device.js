// Whether the page plays by touch: on a device with touch, or when the address asks for it
// with ?toetsen. Then a run shows the keypad (keypad.js) and the title card asks for a tap.
import { body, prompt } from './elements.js';

export const touchMode = /[?&]toetsen\b/.test(location.search) || navigator.maxTouchPoints > 0 ||
  (window.matchMedia && matchMedia('(any-pointer: coarse)').matches);

body.classList.toggle('touch', touchMode);
if (touchMode) prompt.textContent = 'Tik op het scherm om te beginnen';
