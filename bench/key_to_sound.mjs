// The time from a key to its sound at a real sound server, on the desktop and in Chromium and
// Firefox: a PulseAudio server of the benchmark's own (tests/support/pulse_server.sh), whose sink
// is recorded from its monitor as the sound reaches it. At the name question, after the welcome
// tune, the Up key is refused with the bell; it is pressed after 3 s and after 1 s of silence, a
// few times each, and the first sample of each bell is found in the recording. The recording's
// clock is tied to the benchmark's by when its bytes arrive (each sample by the arrival of its
// chunk), so a figure may be late by the recorder's own latency (about 20 ms), never early.
//   JORP_WEB_SITE=<site> JORP_TOOLS=<build>/tests node bench/key_to_sound.mjs <grote-jorp> [platform...]
// Platforms: desktop, chromium, firefox (all three by default). Prints a line per platform and
// silence: the median and the range in milliseconds.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser, median, openGame, serveSite, sleep, work } from '../tests/web/web_session.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pulseScript = path.join(here, '../tests/support/pulse_server.sh');
const RATE = 48000;
const TRIES = 5;
const game = process.argv[2];
const platforms = process.argv.length > 3 ? process.argv.slice(3) : ['desktop', 'chromium', 'firefox'];

// The sink's monitor as it comes: its samples, and for each chunk when it arrived. The server
// sends nothing while its sink is suspended, so each sample's time is taken from its own chunk's
// arrival (the chunk's last sample then), not counted from the first.
function recordSink(folder) {
  // Through a pipe of the shell's: node's own pipes are sockets, which parec cannot open by name.
  const command = 'bash "$0" record "$1" /dev/stdout | cat';
  const recorder = spawn('bash', ['-c', command, pulseScript, folder], { stdio: ['ignore', 'pipe', 'ignore'], detached: true });
  const chunks = [];
  const arrivals = []; // [samples so far, arrival time]
  let bytes = 0;
  recorder.stdout.on('data', (chunk) => {
    chunks.push(chunk);
    bytes += chunk.length;
    arrivals.push([Math.floor(bytes / 4), performance.now()]);
  });
  return {
    stop() {
      process.kill(-recorder.pid, 'SIGTERM');
      const all = Buffer.concat(chunks);
      const samples = Float32Array.from(new Float32Array(all.buffer, all.byteOffset, Math.floor(all.length / 4)));
      return { samples, arrivals };
    },
  };
}

// The first sample louder than a whisper heard from `time` on (benchmark ms); its time.
function soundFrom(recording, time) {
  let from = 0;
  for (const [end, arrived] of recording.arrivals) {
    for (let i = from; i < end; i++) {
      const at = arrived - ((end - 1 - i) / RATE) * 1000;
      if (at >= time && Math.abs(recording.samples[i]) > 0.05) return at;
    }
    from = end;
  }
  return NaN;
}

// A desktop game in a virtual display of its own, its keys sent by xdotool.
async function desktop(server) {
  const numberFile = path.join(work, 'bench-display');
  fs.rmSync(numberFile, { force: true });
  const fd = fs.openSync(numberFile, 'w');
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', fd] });
  while (!fs.readFileSync(numberFile, 'utf8').trim()) await sleep(100);
  const display = `:${fs.readFileSync(numberFile, 'utf8').trim()}`;
  const env = { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'pulseaudio', PULSE_SERVER: server };
  let player = null;
  let window = '';
  return {
    async start() {
      player = spawn(game, [], { env, stdio: 'ignore' });
      window = spawnSync('timeout', ['20', 'xdotool', 'search', '--sync', '--onlyvisible', '--name', '^De avonturen van Grote Jorp$'], { env, encoding: 'utf8' }).stdout.split('\n')[0];
      spawnSync('xdotool', ['windowfocus', '--sync', window], { env });
    },
    async press(key) {
      const at = performance.now();
      spawnSync('xdotool', ['key', '--window', window, key], { env });
      return at;
    },
    async close() {
      player?.kill('SIGTERM');
      xvfb.kill('SIGTERM');
    },
  };
}

async function browserGame(engine) {
  const site = await serveSite();
  const browser = await launchBrowser({ browser: engine, audible: true });
  const page = await openGame(browser, site.url);
  return {
    async start() {
      await page.keyboard.press('Enter');
    },
    async press(key) {
      const at = performance.now();
      await page.keyboard.press(key === 'Up' ? 'ArrowUp' : key);
      return at;
    },
    async close() {
      await browser.close();
      await site.close();
    },
  };
}

const pulseFolder = path.join(work, 'bench-pulse');
const started = spawnSync('bash', [pulseScript, 'start', pulseFolder], { encoding: 'utf8' });
if (started.status !== 0) {
  console.error(`no sound server: ${started.stderr}`);
  process.exit(started.status === 77 ? 77 : 1);
}
process.env.PULSE_SERVER = started.stdout.trim();
try {
  for (const platform of platforms) {
    const player = platform === 'desktop' ? await desktop(process.env.PULSE_SERVER) : await browserGame(platform);
    const recording = recordSink(pulseFolder);
    await sleep(300);
    await player.start();
    await sleep(7000); // the welcome tune, and the name question
    const presses = { 3000: [], 1000: [] };
    for (let i = 0; i < TRIES; i++) {
      for (const silence of [3000, 1000]) {
        await sleep(silence);
        presses[silence].push(await player.press('Up'));
        await sleep(400); // the bell lasts 154 ms
      }
    }
    await sleep(500);
    const heard = recording.stop();
    await player.close();
    for (const silence of [3000, 1000]) {
      const latencies = presses[silence].map((at) => soundFrom(heard, at) - at);
      const shown = latencies.map((ms) => ms.toFixed(0)).join(' ');
      console.log(`${platform}: after ${silence / 1000} s of silence, key to sound ${median(latencies).toFixed(0)} ms ` +
        `(median of ${latencies.length}: ${shown})`);
    }
  }
} finally {
  spawnSync('bash', [pulseScript, 'stop', pulseFolder]);
}
