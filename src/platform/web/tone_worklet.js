// The page's audio output on the browser's audio thread (an AudioWorklet module, loaded on its
// own, not bundled with the page's script): it plays the blocks of samples the program sends
// through the node's port, one after the other, and silence while none is there, so that a busy
// main thread, a long frame or a garbage collection never holds up the sound while the program
// keeps enough queued. Every few render quanta it tells the page how much it holds, so the page
// can keep that much queued ahead. A block may come with `keep`: what is queued beyond that many
// samples is silence the page replaces at once (a sound starts); the answer says how much went.
// A block marked `quiet` is the last until a sound starts: the reports stop meanwhile (after the
// first, which tells the page the worklet plays), so a quiet page's main thread has nothing to do.
// Each report also counts the samples played as silence because the queue ran dry while a sound
// was on (`dry`): the page's blocks came too late.
// The queue itself is a plain class, tested on its own.

// Render quanta of 128 samples between two words to the page (about 11 ms at 48 kHz).
const REPORT_EVERY = 4;

export class SampleQueue {
  constructor() {
    this.blocks = [];
    this.offset = 0; // into the first block
    this.queued = 0; // samples not yet played
    this.received = 0; // samples ever pushed
  }

  push(samples) {
    if (samples.length === 0) return;
    this.blocks.push(samples);
    this.queued += samples.length;
    this.received += samples.length;
  }

  // Drops what is queued beyond the next `keep` samples; how many went.
  keepOnly(keep) {
    let left = Math.max(0, Math.floor(keep));
    const kept = [];
    let offset = this.offset;
    for (const block of this.blocks) {
      if (left === 0) break;
      const available = block.length - offset;
      if (available <= left) {
        kept.push(offset === 0 ? block : block.subarray(offset));
        left -= available;
      } else {
        kept.push(block.subarray(offset, offset + left));
        left = 0;
      }
      offset = 0;
    }
    const keptSamples = kept.reduce((sum, block) => sum + block.length, 0);
    const dropped = this.queued - keptSamples;
    this.blocks = kept;
    this.offset = 0;
    this.queued = keptSamples;
    return dropped;
  }

  // Fills `out` from the queue, then with silence; how many samples were missing.
  fill(out) {
    let at = 0;
    while (at < out.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const count = Math.min(out.length - at, block.length - this.offset);
      out.set(block.subarray(this.offset, this.offset + count), at);
      at += count;
      this.offset += count;
      this.queued -= count;
      if (this.offset === block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    out.fill(0, at);
    return out.length - at;
  }
}

if (typeof AudioWorkletProcessor === 'function' && typeof registerProcessor === 'function') {
  registerProcessor('jorp-tones', class extends AudioWorkletProcessor {
    constructor() {
      super();
      this.queue = new SampleQueue();
      this.quanta = 0;
      this.drops = 0;
      this.quiet = false;
      this.reported = false;
      this.dry = 0;
      this.port.onmessage = (event) => {
        const message = event.data;
        if (typeof message.keep === 'number') {
          this.drops = message.drop;
          this.port.postMessage({ dropped: this.queue.keepOnly(message.keep), drop: message.drop });
        }
        if (message.samples) {
          this.queue.push(message.samples);
          this.quiet = message.quiet === true;
        }
      };
    }

    process(inputs, outputs) {
      const out = outputs[0][0];
      if (out) {
        const missing = this.queue.fill(out);
        if (!this.quiet && this.queue.received > 0) this.dry += missing;
      }
      this.quanta += 1;
      if (this.quanta >= REPORT_EVERY && !(this.quiet && this.reported)) {
        this.quanta = 0;
        this.reported = true;
        this.port.postMessage({ queued: this.queue.queued, received: this.queue.received, drop: this.drops, dry: this.dry });
      }
      return true;
    }
  });
}
