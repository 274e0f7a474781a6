// The page's layout as arithmetic: the picture 4:3 in whole device pixels, the keypad never over
// it nor the picture's ring, the end's bar right below it (beside it on a phone held sideways),
// and on a phone nothing that moves between the run's start and its end.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { arrange, endedBar, keyboardShown, keypadLeast, pictureSize, ringRoom } from '../../../src/platform/web/page/layout_geometry.js';

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

test('the picture is the largest 4:3 shape in whole device pixels that fits', () => {
  for (const [width, height, ratio] of [[1280, 800, 1], [393, 500, 2.75], [851, 393, 2.75], [1000, 1000, 1.25], [3, 2, 1], [1920, 1080, 1.5]]) {
    const picture = pictureSize(width, height, ratio);
    const devices = { width: picture.width * ratio, height: picture.height * ratio };
    const what = `${width} × ${height} at ${ratio}`;
    assert.ok(Math.abs(devices.width - Math.round(devices.width)) < 1e-6, `${what}: width ${devices.width}`);
    assert.ok(Math.abs(devices.height - Math.round(devices.height)) < 1e-6, `${what}: height ${devices.height}`);
    assert.ok(Math.abs(devices.width * 3 - devices.height * 4) < 1e-6, `${what}: not 4:3`);
    if (width >= 4 && height >= 3) {
      assert.ok(picture.width <= width + 1e-9 && picture.height <= height + 1e-9, `${what}: does not fit`);
      // Four device pixels more would not fit.
      assert.ok(picture.width + 4 / ratio > Math.min(width, (height * 4) / 3), `${what}: not the largest`);
    }
  }
});

test('a desktop page centres the picture; the keypad shows only on touch, while a run goes on', () => {
  const desktop = arrange({ width: 1280, height: 800, ratio: 1, touch: false, state: 'running', keyboardOpen: false });
  assert.deepEqual(desktop.canvas, { x: 108, y: 1, width: 1064, height: 798 });
  assert.equal(desktop.keypad, null);
  assert.equal(desktop.bar, null);
  assert.equal(arrange({ width: 393, height: 760, ratio: 2.75, touch: true, state: 'title', keyboardOpen: false }).keypad, null);
});

test('on a phone the keypad is below the picture held upright, beside it held sideways, never over it', () => {
  const portrait = arrange({ width: 393, height: 760, ratio: 2.75, touch: true, state: 'running', keyboardOpen: false });
  assert.equal(portrait.canvas.x, 0);
  assert.equal(portrait.canvas.y, 0);
  assert.equal(portrait.keypad.y, portrait.canvas.height + endedBar, 'the bar\'s place is kept above the keys');
  assert.ok(portrait.keypad.height >= keypadLeast);
  assert.equal(overlaps(portrait.canvas, portrait.keypad), false);

  const landscape = arrange({ width: 851, height: 393, ratio: 2.75, touch: true, state: 'running', keyboardOpen: false });
  assert.equal(landscape.keypad.x, landscape.canvas.width + ringRoom, 'the picture\'s ring touches the keys');
  assert.ok(landscape.keypad.width >= keypadLeast);
  assert.equal(overlaps(landscape.canvas, landscape.keypad), false);
  assert.ok(Math.abs(landscape.canvas.height - 393) < 4 / 2.75, 'the picture takes the full height');

  // The phone's keyboard open: only the picture, in what is visible.
  const typing = arrange({ width: 393, height: 400, ratio: 2.75, touch: true, state: 'running', keyboardOpen: true });
  assert.equal(typing.keypad, null);
  assert.ok(typing.canvas.height <= 400);
});

test('after the end the bar sits right below the picture, which leaves it room; beside it on a phone held sideways', () => {
  for (const [width, height, touch] of [[1280, 800, false], [393, 760, true], [851, 393, true]]) {
    const what = `${width} × ${height}`;
    const end = arrange({ width, height, ratio: 1, touch, state: 'ended', keyboardOpen: false });
    if (width > height && touch) {
      assert.equal(end.bar.x, end.canvas.width + ringRoom, what);
      assert.equal(end.bar.y + end.bar.height, height, what);
    } else {
      assert.equal(end.bar.y, end.canvas.y + end.canvas.height, what);
    }
    assert.ok(end.bar.y + endedBar <= height, `${what}: the bar is off the page`);
    assert.equal(overlaps(end.bar, end.canvas), false, what);
    assert.equal(end.keypad, null);
  }
});

test('on a phone nothing moves from the run\'s start to its end: the hint and the end\'s bar have their place kept', () => {
  for (const [width, height] of [[320, 568], [375, 667], [393, 760], [915, 412], [851, 393]]) {
    const what = `${width} × ${height}`;
    const at = (state, hint) => arrange({ width, height, ratio: 2, touch: true, state, keyboardOpen: false, hint });
    const playing = at('running', false);
    const held = at('running', true);
    const end = at('ended', false);
    assert.equal(playing.bar, null, what);
    assert.deepEqual(held.canvas, playing.canvas, `${what}: the hint moved the picture`);
    assert.deepEqual(held.keypad, playing.keypad, `${what}: the hint moved the keys`);
    assert.deepEqual(end.canvas, playing.canvas, `${what}: the end moved the picture`);
    assert.deepEqual(end.bar, held.bar, `${what}: the end's bar is not where the hint was`);
    assert.equal(overlaps(held.bar, held.keypad), false, `${what}: the hint is over the keys`);
    assert.equal(overlaps(held.bar, held.canvas), false, `${what}: the hint is over the picture`);
    assert.ok(playing.keypad.width >= keypadLeast && playing.keypad.height >= keypadLeast, `${what}: the keys are too small`);
    const ring = { x: playing.canvas.x - ringRoom, y: playing.canvas.y - ringRoom, width: playing.canvas.width + 2 * ringRoom, height: playing.canvas.height + 2 * ringRoom };
    if (width > height) assert.equal(overlaps(ring, playing.keypad), false, `${what}: the ring touches the keys`);
  }
});

test('on a desktop the last screen\'s hint has the bar\'s room below the picture, where the end keeps it', () => {
  const held = arrange({ width: 1280, height: 800, ratio: 1, touch: false, state: 'running', keyboardOpen: false, hint: true });
  assert.equal(held.bar.y, held.canvas.y + held.canvas.height);
  assert.ok(held.bar.y + endedBar <= 800, 'the hint is off the page');
  const end = arrange({ width: 1280, height: 800, ratio: 1, touch: false, state: 'ended', keyboardOpen: false });
  assert.deepEqual(end.canvas, held.canvas);
  assert.equal(arrange({ width: 1280, height: 800, ratio: 1, touch: false, state: 'running', keyboardOpen: false }).bar, null);
});

test('the phone\'s keyboard counts as open when the page lost a fifth of its height', () => {
  assert.equal(keyboardShown(760, 760), false);
  assert.equal(keyboardShown(700, 760), false);
  assert.equal(keyboardShown(400, 760), true);
});
