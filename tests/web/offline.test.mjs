// The offline copy of the served site, in Chromium and in Firefox: once installed, the game
// starts from its cache at once, even when the server accepts the connection and never answers;
// a new build is used only whole: deployed while its WebAssembly fails to load, the offline start
// is wholly the old build, and once it loads, wholly the new one. Each build is told apart by a
// mark in its page's title, its program's script and its WebAssembly (a custom section).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { expectRows, launchBrowser, openGame, press, serveSite, silentServer, site } from './web_session.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageSource = path.join(here, '..', '..', 'src', 'platform', 'web');
const nameQuestion = 'hoe heet jorp zijn vriendinnetje?\ntyp in als je durft.';
const title = 'De avonturen van Grote Jorp';

const browsers = {};
before(async () => {
  browsers.chromium = await launchBrowser();
  browsers.firefox = await launchBrowser({ browser: 'firefox' });
});
after(async () => {
  for (const browser of Object.values(browsers)) await browser?.close();
});

// Runs in the page before its own scripts: notes the build mark of every WebAssembly module the
// page compiles ("old" when it has none).
function noteBuilds() {
  const marks = [];
  window.__jorpWasmBuilds = marks;
  const note = (module) => {
    const sections = WebAssembly.Module.customSections(module, 'jorp-build');
    marks.push(sections.length > 0 ? new TextDecoder().decode(sections[0]) : 'old');
    return module;
  };
  for (const name of ['compile', 'compileStreaming']) {
    const original = WebAssembly[name];
    if (original) WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(note);
  }
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    if (!original) continue;
    WebAssembly[name] = (...args) =>
      original.apply(WebAssembly, args).then((result) => {
        if (result.module) note(result.module);
        return result;
      });
  }
}

// Which build each of the page's parts came from.
const buildOf = (page) =>
  page.evaluate(() => ({
    page: document.title.endsWith('(nieuw)') ? 'new' : 'old',
    script: window.jorpBuildMark || 'old',
    wasm: window.__jorpWasmBuilds.join(','),
  }));
const wholly = (build) => ({ page: build, script: build, wasm: build });

const keptCaches = (page) =>
  page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('grote-jorp-')));

function copyOfSite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'jorp-offline-'));
  fs.cpSync(site, folder, { recursive: true });
  return folder;
}

// A new build in the folder: each part marked "new", and the service worker the build writes.
function deployNewBuild(folder) {
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(`<title>${title}</title>`, `<title>${title} (nieuw)</title>`));
  fs.appendFileSync(path.join(folder, 'grote-jorp.js'), '\nself.jorpBuildMark = "new";\n');
  const name = Buffer.from('jorp-build');
  const payload = Buffer.from('new');
  const content = Buffer.concat([Buffer.from([name.length]), name, payload]);
  fs.appendFileSync(path.join(folder, 'grote-jorp.wasm'), Buffer.concat([Buffer.from([0, content.length]), content]));
  execFileSync('python3', [path.join(pageSource, 'build_page.py'), 'offline', path.join(pageSource, 'service_worker.js'), folder]);
}

async function reloadToTitle(page) {
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'title', { timeout: 30000 });
}

// The page on the served site with its build installed: opened, the worker ready, and reloaded
// under its control.
async function installed(context, url) {
  const page = await openGame(context, url, noteBuilds);
  // Reloading during a run: the player leaves.
  page.on('dialog', (dialog) => dialog.accept());
  await page.evaluate(() => navigator.serviceWorker.ready);
  await reloadToTitle(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  return page;
}

// Asks the worker to look for a new build and waits until it has installed it or given up.
async function lookForNewBuild(page) {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    while (registration.installing || registration.waiting) await new Promise((resolve) => setTimeout(resolve, 100));
  });
}

for (const engine of ['chromium', 'firefox']) {
  test(`${engine}: installed, a server that accepts and never answers: the title card within 2 s`, async () => {
    const folder = copyOfSite();
    const served = await serveSite(folder);
    const context = await browsers[engine].createBrowserContext();
    let silent = null;
    try {
      const page = await installed(context, served.url);
      await page.close();
      await served.close();
      silent = await silentServer(served.port);
      const started = Date.now();
      const again = await openGame(context, served.url, noteBuilds);
      const took = Date.now() - started;
      console.log(`${engine}: the title card on a server that never answers after ${took} ms`);
      assert.ok(took < 2000, `the title card after ${took} ms`);
      await press(again, 'Enter');
      await expectRows(again, 'the name question on a dead network', nameQuestion);
    } finally {
      await context.close();
      await silent?.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test(`${engine}: a new build deployed while its WebAssembly fails to load: the offline start is wholly the old build, then wholly the new`, async () => {
    const folder = copyOfSite();
    let served = await serveSite(folder);
    const context = await browsers[engine].createBrowserContext();
    try {
      const page = await installed(context, served.url);
      assert.deepEqual(await buildOf(page), wholly('old'));
      const [oldCache] = await keptCaches(page);

      // The new build, its WebAssembly not to be had: the start is the old build's, at once, and
      // the new worker's install fails whole.
      deployNewBuild(folder);
      await served.close();
      served = await serveSite(folder, served.port, { refuse: (name) => name.endsWith('.wasm') });
      await reloadToTitle(page);
      assert.deepEqual(await buildOf(page), wholly('old'), 'cache first');
      await lookForNewBuild(page);
      assert.deepEqual(await keptCaches(page), [oldCache], 'nothing of the broken install kept');
      await served.close();
      await reloadToTitle(page);
      assert.deepEqual(await buildOf(page), wholly('old'), 'offline after the failed install');
      await press(page, 'Enter');
      await expectRows(page, 'the old build plays offline', nameQuestion);

      // Its WebAssembly comes through: installed whole, used from the next start.
      served = await serveSite(folder, served.port);
      await reloadToTitle(page);
      await lookForNewBuild(page);
      await served.close();
      await reloadToTitle(page);
      assert.deepEqual(await buildOf(page), wholly('new'), 'offline after the new build came');
      await page.waitForFunction(async (old) => {
        const names = (await caches.keys()).filter((name) => name.startsWith('grote-jorp-'));
        return names.length === 1 && names[0] !== old;
      }, { timeout: 10000, polling: 200 }, oldCache);
      await press(page, 'Enter');
      await expectRows(page, 'the new build plays offline', nameQuestion);
    } finally {
      await context.close();
      await served.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}

// A first visit, the offline copy installed: every file the page and its worker ask for comes
// over the network once, whether the server sends validators or not (the worker takes what the
// page loaded from the browser's cache), compressed as the request accepts.
for (const engine of ['chromium', 'firefox']) {
  for (const validators of [true, false]) {
    test(`${engine}: a first visit downloads each file once, ${validators ? 'with' : 'without'} validators from the server`, async () => {
      const served = await serveSite(site, 0, { validators });
      const context = await browsers[engine].createBrowserContext();
      try {
        const page = await openGame(context, served.url);
        await page.evaluate(async () => {
          const registration = await navigator.serviceWorker.ready;
          while (registration.active.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 50));
        });
        const downloads = {};
        for (const answer of served.sent) if (answer.status === 200) downloads[answer.path] = (downloads[answer.path] || 0) + 1;
        const twice = Object.entries(downloads).filter(([, count]) => count > 1);
        assert.deepEqual(twice, [], `downloaded more than once: ${JSON.stringify(served.sent)}`);
        for (const name of ['/', '/grote-jorp.js', '/grote-jorp.wasm', '/sw.js']) assert.equal(downloads[name], 1, name);
        const wasm = served.sent.find((answer) => answer.path === '/grote-jorp.wasm');
        assert.ok(wasm.bytes < fs.statSync(path.join(site, 'grote-jorp.wasm')).size / 2, `the WebAssembly came uncompressed (${wasm.bytes} bytes)`);
      } finally {
        await context.close();
        await served.close();
      }
    });
  }
}
