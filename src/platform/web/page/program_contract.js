// What the page and the program say to each other, written once on the page's side: the key
// event's flags as the platform's jorp_web_key reads them (web_page.h), the kinds of a key wait
// by the number the program gives (KeyWait), and the methods of the bridge the program's imports
// call (web_page.js). A node test holds these against the C++ headers and the glue. Pure.

// A key event's modifiers and repeat, as bits of the flags handed to the program.
export const keyFlags = { shift: 1, ctrl: 2, alt: 4, repeat: 8 };

// The flags of a key record (key_policy.js's keyRecord).
export function keyFlagsOf(record) {
  let flags = 0;
  for (const [name, bit] of Object.entries(keyFlags)) if (record[name]) flags |= bit;
  return flags;
}

// What a key wait is for, in the program's order: a choice, any key to go on, any key to end
// the run.
export const keyWaits = ['choice', 'anyKey', 'endOfRun'];

// The key wait the program's number names; an unknown number is a choice, which taps nothing.
export function keyWaitOf(number) {
  return keyWaits[number] || 'choice';
}

// The bridge's methods (program_bridge.js), each called by the glue.
export const bridgeMethods = ['attach', 'detach', 'attachText', 'detachText', 'showText', 'takeResize',
  'typingLine', 'typedLine', 'keyWait', 'sleep', 'yieldTurn', 'now', 'drawableSize', 'showFrame',
  'drawPicture', 'loadGame', 'keepGame', 'openAudio', 'resumeAudio', 'closeAudio'];
