// The worklet's queue of samples: blocks played one after the other across render quanta, silence
// (and how much was missing) once it runs dry, and queued silence given up for a new sound.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { SampleQueue } from '../../../src/platform/web/tone_worklet.js';

const block = (from, count) => Float32Array.from({ length: count }, (_, i) => from + i);

test('blocks play in order across quanta, then silence, and the missing samples are counted', () => {
  const queue = new SampleQueue();
  queue.push(block(1, 100));
  queue.push(block(101, 100));
  const out = new Float32Array(128);
  assert.equal(queue.fill(out), 0);
  assert.deepEqual(Array.from(out), Array.from(block(1, 128)));
  assert.equal(queue.queued, 72);
  assert.equal(queue.fill(out), 56, 'the queue ran dry');
  assert.deepEqual(Array.from(out.subarray(0, 72)), Array.from(block(129, 72)));
  assert.ok(out.subarray(72).every((s) => s === 0));
  assert.equal(queue.received, 200);
});

test('a new sound keeps only the samples about to play of what is queued', () => {
  for (const [keep, dropped] of [[0, 250], [10, 240], [60, 190], [1000, 0]]) {
    const queue = new SampleQueue();
    queue.push(block(1, 100));
    queue.push(block(101, 100));
    queue.push(block(201, 100));
    queue.fill(new Float32Array(50)); // 1..50 played
    assert.equal(queue.keepOnly(keep), dropped, `keep ${keep}`);
    queue.push(Float32Array.of(999));
    const out = new Float32Array(Math.min(keep, 250) + 1);
    queue.fill(out);
    assert.deepEqual(Array.from(out.subarray(0, out.length - 1)), Array.from(block(51, out.length - 1)), `keep ${keep}`);
    assert.equal(out[out.length - 1], 999, `the new sound follows what was kept (keep ${keep})`);
  }
});
