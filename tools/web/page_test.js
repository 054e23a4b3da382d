// The browser game in headless Chromium: a first start on a fresh profile, level 1-1 played by taps on
// the canvas (the tutorial's hand followed, then the moves of the runner's script), back to the map,
// the page reloaded, the progress found kept. Writes screenshots and the page's measurements.
//   node page_test.js URL OUT_DIR [--shots]
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [url, outDir] = process.argv.slice(2);
const shots = process.argv.includes('--shots');
fs.mkdirSync(outDir, { recursive: true });

function fail(text) { throw new Error(text); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sizzlora-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, viewport: { width: 1280, height: 720 },
  });
  return { context, profile };
}

async function probe(page, nodePath = '') {
  // Before the game runs (the page still loading) it is in no scene.
  return JSON.parse(await page.evaluate((p) => {
    try { return window.szRunning ? Module.ccall('sz_web_probe', 'string', ['string'], [p]) : '{"scene":"","tutorial":false,"hand":null,"node":null}'; } catch (e) { return '{"scene":"","tutorial":false,"hand":null,"node":null}'; }
  }, nodePath));
}
async function dpr(page) { return page.evaluate(() => window.devicePixelRatio || 1); }
async function tapAt(page, px) {
  const k = await dpr(page);
  await page.mouse.click(px[0] / k, px[1] / k);
  await sleep(120);
}
async function waitFor(page, what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await probe(page, what);
    if (test(state)) return state;
    if (Date.now() > end) fail('waited ' + seconds + ' s for ' + what + ' (scene ' + state.scene + ')');
    await sleep(100);
  }
}
const active = (page, nodePath, seconds) => waitFor(page, nodePath, seconds, (s) => s.node !== null);
async function tap(page, nodePath, seconds = 5) {
  const s = await active(page, nodePath, seconds);
  await tapAt(page, s.node);
}

// A tap that opens `opens`: tapped again while the canvas may still be settling under it (after a resize
// the first tap can land where the button was).
async function tapToOpen(page, nodePath, opens) {
  for (let i = 0; i < 6; ++i) {
    await tap(page, nodePath);
    for (let t = 0; t < 10; ++t) {
      await sleep(150);
      if ((await probe(page, opens)).node !== null) return;
    }
  }
  fail('tapping ' + nodePath + ' does not open ' + opens);
}

// A button of a panel that may still be moving in: tapped again until it has gone.
async function press(page, nodePath, seconds = 10) {
  await active(page, nodePath, seconds);
  for (let i = 0; i < 6; ++i) {
    await sleep(700);
    const s = await probe(page, nodePath);
    if (s.node === null) return;
    await tapAt(page, s.node);
  }
  fail('tapping ' + nodePath + ' does not close it');
}

// Taps what the hand points at when it moves there, and again when it stays 3 s (a stove cooking).
async function followHand(page, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null, since = 0;
  for (;;) {
    const s = await probe(page);
    if (!s.tutorial) return;
    if (Date.now() > end) fail('the tutorial still runs after ' + seconds + ' s');
    if (s.hand) {
      const moved = !last || Math.hypot(s.hand[0] - last[0], s.hand[1] - last[1]) > 2;
      if (moved || Date.now() - since > 3000) {
        await tapAt(page, s.hand);
        last = s.hand;
        since = Date.now();
      }
    }
    await sleep(150);
  }
}

async function save(page) {
  return page.evaluate(() => {
    try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/data/GameData.json'))); } catch (e) { return null; }
  });
}

async function frameStats(page) {
  return page.evaluate(() => {
    const out = {};
    for (const [scene, f] of Object.entries(szStats.frames)) {
      const iv = f.intervals.slice().sort((a, b) => a - b);
      out[scene] = { frames: f.count, drawn: f.drawn, workMs: +(f.total / f.count).toFixed(2), maxWorkMs: +f.max.toFixed(1),
        intervalMedianMs: iv.length ? +iv[Math.floor(iv.length / 2)].toFixed(1) : null };
    }
    return { mapAtMs: szStats.mapAt && Math.round(szStats.mapAt), frames: out };
  });
}

// What a scene's frames added up to since `from` (a snapshot of the page's counts, or null).
async function counts(page, scene) {
  return page.evaluate((scene) => {
    const f = szStats.frames[scene] || { count: 0, drawn: 0, total: 0 };
    return { at: performance.now(), count: f.count, drawn: f.drawn, total: f.total };
  }, scene);
}
function since(from, to) {
  const frames = to.count - from.count;
  return { seconds: +((to.at - from.at) / 1000).toFixed(1), frames, drawn: to.drawn - from.drawn,
    workMs: frames ? +((to.total - from.total) / frames).toFixed(2) : null };
}

async function shoot(page, name) {
  if (!shots) return;
  for (const [w, h] of [[390, 844], [844, 390], [1920, 1080]]) {
    await page.setViewportSize({ width: w, height: h });
    await sleep(600);
    await page.screenshot({ path: path.join(outDir, `${name}-${w}x${h}.png`) });
  }
  await page.setViewportSize({ width: 1280, height: 720 });
  await sleep(300);
}

// The page against the window game's picture of the same screen (docs/screenshots, made by
// `./sizzlora.sh screenshots`), both 1920x1080, in blocks of 40x40 pixels: a block differs when its mean
// colour difference is over 24 of 255. Text is drawn by another font engine and some numbers differ
// (the gems after the day's spin, a level's clock): measured 0.2 % of the blocks on the map, 0.5 % on
// the level. Over 3 % fails: the top bar missing is 3.7 %, the whole screen 10 px to the side 5.9 %
// (the level, dim under its panel) and 22 % (the map), another street 65 %, a missing shade 98 %.
const kBlock = 40, kBlockDiff = 24, kMaxDifferingBlocks = 0.03;
async function compareWithWindowGame(page, name, reference) {
  const file = path.join(outDir, `compare-${name}.png`);
  await page.setViewportSize({ width: 1920, height: 1080 });
  await page.evaluate(() => { document.getElementById('full').style.visibility = 'hidden'; });
  await sleep(800);
  await page.screenshot({ path: file });
  await page.evaluate(() => { document.getElementById('full').style.visibility = ''; });
  await page.setViewportSize({ width: 1280, height: 720 });
  const refFile = path.join(__dirname, '../../docs/screenshots', reference);
  const share = await page.evaluate(async ([a, b, block, limit]) => {
    const pixels = async (b64) => {
      const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))]));
      const c = new OffscreenCanvas(bitmap.width, bitmap.height), g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    if (pa.width !== pb.width || pa.height !== pb.height) return 1;
    let blocks = 0, differ = 0;
    for (let by = 0; by < pa.height; by += block)
      for (let bx = 0; bx < pa.width; bx += block) {
        let sum = 0, n = 0;
        for (let y = by; y < Math.min(by + block, pa.height); ++y)
          for (let x = bx; x < Math.min(bx + block, pa.width); ++x) {
            const i = (y * pa.width + x) * 4;
            sum += Math.abs(pa.data[i] - pb.data[i]) + Math.abs(pa.data[i + 1] - pb.data[i + 1]) +
              Math.abs(pa.data[i + 2] - pb.data[i + 2]);
            n += 3;
          }
        ++blocks;
        if (sum / n > limit) ++differ;
      }
    return differ / blocks;
  }, [fs.readFileSync(file).toString('base64'), fs.readFileSync(refFile).toString('base64'), kBlock, kBlockDiff]);
  console.log(`page test: the ${name} differs from the window game's ${reference} in ${(share * 100).toFixed(1)}% of its blocks`);
  if (share > kMaxDifferingBlocks)
    fail(`the ${name} differs from the window game's ${reference} in ${(share * 100).toFixed(1)}% of its blocks (${file})`);
  return share;
}

async function burner(page) {
  await tap(page, 'Restourent1/Canvas/floor/kitchen/egg');
  await tap(page, 'Restourent1/Canvas/floor/kitchen/stove/burner0');
  await active(page, 'Restourent1/Canvas/floor/kitchen/stove/burner0/DarkSmoke', 15);
  await tap(page, 'Restourent1/Canvas/floor/kitchen/stove/burner0');
  await tap(page, 'Restourent1/Canvas/floor/kitchen/bread');
  for (const seat of [0, 1, 2]) await tap(page, 'Restourent1/Canvas/floor/seats/seat' + seat);
}

(async () => {
  const { context, profile } = await launch();
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error' && !/Failed to load resource/.test(m.text())) errors.push(m.text()); });
  const opened = Date.now();
  page.on('response', (r) => { if (r.status() >= 400) errors.push(r.status() + ' ' + r.url()); });
  try {
    await page.goto(url);
    await press(page, 'LoadingScene/ConsentScript/dilog/content/yesBtn', 20);
    await waitFor(page, '', 20, (s) => s.scene === 'MapScene');
    await press(page, 'MapScene/Canvas/dailySpin/content/claimRewardDialogue/claimBtn', 15);
    await waitFor(page, 'MapScene/Canvas/dailySpin', 5, (s) => s.node === null);
    await sleep(1500);
    // The map standing untouched: a frame equal to the last is not drawn, and the loop sleeps between.
    const standing0 = await counts(page, 'MapScene');
    await sleep(3000);
    const standing = since(standing0, await counts(page, 'MapScene'));
    if (standing.drawn >= standing.frames) fail('the standing map drew every frame: ' + JSON.stringify(standing));
    const mapStats = await frameStats(page);
    // What the first start downloaded, as the page's resource timing has it.
    const bytes = await page.evaluate(() => performance.getEntriesByType('navigation').concat(
      performance.getEntriesByType('resource')).reduce((n, e) => n + (e.encodedBodySize || 0), 0));
    await shoot(page, 'map');
    const similar = { map: await compareWithWindowGame(page, 'map', 'map-start.png') };
    // The full-screen button, and the letterbox following a new size there (a phone turned).
    await page.click('#full');
    await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 });
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => { const c = document.getElementById('game'); return c.width === 844 && c.height === 390; },
      null, { timeout: 5000 });
    const exit = (await probe(page, 'MapScene/Canvas/buttons/exitBtn')).node;
    if (!exit || exit[0] < 844 / 2 || exit[0] > 844 || exit[1] < 390 / 2 || exit[1] > 390)
      fail('in full screen at 844x390 EXIT is not in the bottom right quarter: ' + JSON.stringify(exit));
    await page.click('#full');
    await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 });
    await page.setViewportSize({ width: 1280, height: 720 });
    console.log('page test: full screen on and off, the letterbox following 844x390');
    await tapToOpen(page, 'MapScene/Canvas/map/content/restaurant0/levels/1', 'MapScene/Canvas/levelinfo/content/PlayBtn');
    await press(page, 'MapScene/Canvas/levelinfo/content/PlayBtn');
    await active(page, 'Restourent1/Canvas/instructionPanel/content/PlayBtn', 10);
    similar.level = await compareWithWindowGame(page, 'level', '1-instruction-panel.png');
    await press(page, 'Restourent1/Canvas/instructionPanel/content/PlayBtn', 10);
    await sleep(700);
    await followHand(page, 150);
    console.log('page test: the tutorial of level 1-1 ended by following its hand');
    await sleep(4000);
    const busy0 = await counts(page, 'Restourent1');  // customers coming in, served, the kitchen busy
    await burner(page);
    await shoot(page, 'level');
    await sleep(4000);
    await burner(page);
    const busy = since(busy0, await counts(page, 'Restourent1'));
    await active(page, 'Restourent1/Canvas/winPanel/content/buttons/nextBtn', 30);
    const levelStats = await frameStats(page);
    const sound = await page.evaluate(() => Module.szAudio.stats());
    if (sound.state !== 'running' || sound.started === 0) fail('no sound played: ' + JSON.stringify(sound));
    await press(page, 'Restourent1/Canvas/winPanel/content/buttons/nextBtn');
    await waitFor(page, '', 15, (s) => s.scene === 'MapScene');
    const before = await save(page);
    if (!before || !before.restorent[0].eprisode[0].isTutorialCompleted) fail('the save does not have level 1-1 done');
    // Written to IndexedDB, then a fresh start of the page must read it back.
    await page.evaluate(() => new Promise((r) => { window.szSync(); setTimeout(r, 1500); }));
    await page.reload();
    await waitFor(page, '', 20, (s) => s.scene === 'MapScene');
    const after = await save(page);
    if (JSON.stringify(after) !== JSON.stringify(before)) fail('the save after the reload differs from the one before');
    console.log('page test: level 1-1 won, back on the map, the save read back after a reload');
    // A second tab on the same data finds the first holding it and does not start.
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(() => /another tab/.test(document.getElementById('note').textContent), null,
      { timeout: 10000 });
    if (await second.evaluate(() => !!window.szRunning)) fail('a second tab started the game on the same data');
    await second.close();
    console.log('page test: a second tab says the game is open in another one');
    // EXIT on a page: the game ends and the page shows its closing note instead of closing.
    await tap(page, 'MapScene/Canvas/buttons/exitBtn', 10);
    await press(page, 'MapScene/Canvas/exitPanel/content/yesBtn');
    await page.waitForFunction(() => !document.getElementById('note').hidden, null, { timeout: 5000 });
    console.log('page test: EXIT shows the closing note: ' + await page.textContent('#note'));
    const report = { differingBlocks: similar, downloadBytes: bytes, openToMapMs: mapStats.mapAtMs, map: mapStats.frames.MapScene,
      level: levelStats.frames.Restourent1, busyLevel: busy, standingMap: standing, sound, testSeconds: Math.round((Date.now() - opened) / 1000) };
    fs.writeFileSync(path.join(outDir, 'measurements.json'), JSON.stringify(report, null, 1));
    console.log('page test: ' + JSON.stringify(report));
    if (errors.length) fail('the page reported errors: ' + errors.join(' | '));
  } catch (e) {
    await page.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
    console.error('page test FAILED: ' + (process.env.SIZZLORA_PAGE_TRACE ? e.stack : e.message) + (errors.length ? '\n  page errors: ' + errors.join(' | ') : ''));
    process.exitCode = 1;
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
