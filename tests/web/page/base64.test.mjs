// The single file's WebAssembly decoded from base64 by either way the page has (the browser's
// own decoder, the plain loop for browsers without one): every byte value, every length's
// padding, against Node's own decoder.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { test } from 'node:test';

import { decodeBase64, decodeBase64ByLoop } from '../../../src/platform/web/page/base64.js';

test('both ways give the bytes back, whatever the length and the bytes', () => {
  const cases = [Buffer.alloc(0), Buffer.from(Array.from({ length: 256 }, (_, i) => i))];
  for (let length = 1; length <= 7; length++) cases.push(crypto.randomBytes(length));
  cases.push(crypto.randomBytes(300000));
  for (const bytes of cases) {
    const text = bytes.toString('base64');
    for (const decode of [decodeBase64, decodeBase64ByLoop])
      assert.ok(Buffer.from(decode(text)).equals(bytes), `${decode.name}, ${bytes.length} bytes`);
  }
});
