// Whose key event is whose (the page's, the browser's, the game's) and the record the program's
// key mapping reads, without a browser: events are plain objects with a key event's fields.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browserKeeps, isFullScreenKey, isModifierOnly, keyRecord } from '../../../src/platform/web/page/key_policy.js';

function keyEvent(key, code, modifiers = {}) {
  const { altGraph = false, ...rest } = modifiers;
  return {
    key, code, shiftKey: false, ctrlKey: false, altKey: false, metaKey: false, repeat: false,
    getModifierState: (name) => name === 'AltGraph' && altGraph,
    ...rest,
  };
}

test('the browser keeps its shortcuts with a letter or digit, and nothing the game needs', () => {
  const cases = [
    ['Ctrl+R reloads', keyEvent('r', 'KeyR', { ctrlKey: true }), true],
    ['Ctrl+H opens the history', keyEvent('h', 'KeyH', { ctrlKey: true }), true],
    ['Ctrl+M', keyEvent('m', 'KeyM', { ctrlKey: true }), true],
    ['Ctrl+I', keyEvent('i', 'KeyI', { ctrlKey: true }), true],
    ['Alt+D, the address bar', keyEvent('d', 'KeyD', { altKey: true }), true],
    ['Ctrl+1, the first tab', keyEvent('1', 'Digit1', { ctrlKey: true }), true],
    ['Meta with anything', keyEvent('ArrowLeft', 'ArrowLeft', { metaKey: true }), true],
    ['Ctrl+C breaks the name entry', keyEvent('c', 'KeyC', { ctrlKey: true }), false],
    ['a plain letter', keyEvent('h', 'KeyH'), false],
    ['Escape', keyEvent('Escape', 'Escape'), false],
    ['Ctrl+Left moves by a word', keyEvent('ArrowLeft', 'ArrowLeft', { ctrlKey: true }), false],
    ['Ctrl+End', keyEvent('End', 'End', { ctrlKey: true }), false],
    ['F5', keyEvent('F5', 'F5'), false],
    ['AltGr+Q types @ on a German keyboard', keyEvent('@', 'KeyQ', { ctrlKey: true, altKey: true, altGraph: true }), false],
  ];
  for (const [what, event, kept] of cases) assert.equal(browserKeeps(event), kept, what);
});

test('F11 and Alt+Enter are the full-screen keys; Enter alone and Ctrl+Enter are not', () => {
  assert.equal(isFullScreenKey(keyEvent('F11', 'F11')), true);
  assert.equal(isFullScreenKey(keyEvent('Enter', 'Enter', { altKey: true })), true);
  assert.equal(isFullScreenKey(keyEvent('Enter', 'Enter')), false);
  assert.equal(isFullScreenKey(keyEvent('Enter', 'Enter', { ctrlKey: true })), false);
  assert.equal(isFullScreenKey(keyEvent('F12', 'F12')), false);
});

test('modifiers and the keys that start a composed character are nobody\'s key', () => {
  for (const key of ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'Dead', 'Process', 'Compose'])
    assert.equal(isModifierOnly(keyEvent(key, '')), true, key);
  for (const key of ['a', 'Enter', 'Escape', 'F1', ' '])
    assert.equal(isModifierOnly(keyEvent(key, '')), false, key);
});

test('the record: one character or a key name, and AltGr neither Ctrl nor Alt', () => {
  assert.deepEqual(keyRecord(keyEvent('é', 'Digit2'), false),
    { character: 0xe9, name: '', code: 'Digit2', shift: false, ctrl: false, alt: false, repeat: false });
  assert.deepEqual(keyRecord(keyEvent('ArrowUp', 'ArrowUp', { shiftKey: true, repeat: true }), false),
    { character: 0, name: 'ArrowUp', code: 'ArrowUp', shift: true, ctrl: false, alt: false, repeat: true });
  // A character beyond the first plane is still one character.
  assert.equal(keyRecord(keyEvent('😀', ''), false).character, 0x1f600);
  const altGr = keyRecord(keyEvent('@', 'KeyQ', { ctrlKey: true, altKey: true, altGraph: true }), true);
  assert.equal(altGr.ctrl, false);
  assert.equal(altGr.alt, false);
  // Alt counts only while the left Alt is down (the right one may be AltGr).
  assert.equal(keyRecord(keyEvent('x', 'KeyX', { altKey: true }), false).alt, false);
  assert.equal(keyRecord(keyEvent('x', 'KeyX', { altKey: true }), true).alt, true);
});
