// The page in headless Chromium: it draws the start screen as the desktop does, a finger's drag
// walks the hero, a paid pad is still paid after a reload, the sound starts at the first touch,
// and once loaded the page starts again without a network, the game knowing it is offline.
//
//   node web-tests.js SITE_DIR DESKTOP_START_PNG
'use strict';
const fs = require('fs');
const {serve, launch, openPage} = require('./browser');

const [siteDir, desktopStart] = process.argv.slice(2);
const SEED = 1;
const START_TIME = 5;  // game seconds, past the loading cover: the desktop's picture is taken then too
// Mean difference of the two pictures, averaged over blocks of 20 x 20 pixels, in levels of 255
// per channel. Text is drawn by stb_truetype instead of SDL_ttf and the rasteriser is another,
// so edges differ pixel by pixel; a missing scene, panel or layout shift moves the blocks by far more.
const BLOCK = 20;
const START_TOLERANCE = 6;
// The tower pad next to the base: the hero stands on it with money to pay its 30 coins.
const TOWER_PAD = {x: -10.2, z: -9.2};

const log = (line) => console.log(line);
const failures = [];
function check(name, ok, detail) {
  log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${detail}`);
  if (!ok) failures.push(name);
}

const waitFor = (page, expression, timeout = 60000) => page.waitForFunction(expression, {timeout, polling: 100});
const snapshot = (page) => page.evaluate(() => Module.holdoutSnapshot());

// Block means of two PNGs of one size, compared in the page: the mean absolute difference.
async function pictureDifference(page, a, b) {
  return page.evaluate(async (first, second, block) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await pixels(first), await pixels(second)];
    if (x.width !== y.width || x.height !== y.height) return {error: `${x.width}x${x.height} vs ${y.width}x${y.height}`};
    let total = 0, count = 0;
    for (let by = 0; by + block <= x.height; by += block) {
      for (let bx = 0; bx + block <= x.width; bx += block) {
        for (let c = 0; c < 3; ++c) {
          let sx = 0, sy = 0;
          for (let j = by; j < by + block; ++j) {
            for (let i = bx; i < bx + block; ++i) {
              const k = (j * x.width + i) * 4 + c;
              sx += x.data[k];
              sy += y.data[k];
            }
          }
          total += Math.abs(sx - sy) / (block * block);
          ++count;
        }
      }
    }
    return {difference: total / count};
  }, Buffer.from(a).toString('base64'), Buffer.from(b).toString('base64'), BLOCK);
}

// A finger lands at `from`, slides to `to` in steps, stays `holdMs`, and lifts (CSS pixels).
async function drag(page, from, to, holdMs) {
  const cdp = await page.createCDPSession();
  const touch = (type, point) =>
    cdp.send('Input.dispatchTouchEvent', {type, touchPoints: point ? [{x: point.x, y: point.y, id: 1}] : []});
  await touch('touchStart', from);
  for (let step = 1; step <= 10; ++step) {
    const t = step / 10;
    await touch('touchMove', {x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t});
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  await new Promise((resolve) => setTimeout(resolve, holdMs));
  await touch('touchEnd', null);
}

async function startScreen(browser, url) {
  const {context, page} = await openPage(browser, log);
  await page.goto(`${url}?seed=${SEED}`);
  await waitFor(page, `Module.holdoutGameTime >= ${START_TIME}`);
  const web = await page.screenshot({type: 'png'});
  fs.writeFileSync('web-start.png', web);
  const result = await pictureDifference(page, web, fs.readFileSync(desktopStart));
  check('the page draws the start screen as the desktop does', !result.error && result.difference <= START_TOLERANCE,
        result.error || `mean block difference ${result.difference.toFixed(2)} (at most ${START_TOLERANCE}) of 255`);
  await context.close();
}

async function dragWalks(browser, url) {
  const {context, page} = await openPage(browser, log);
  await page.goto(`${url}?seed=${SEED}`);
  await waitFor(page, 'Module.holdoutFrames > 0 && Module.holdoutSnapshot().timeScale > 0');
  const before = (await snapshot(page)).hero.pos;
  await drag(page, {x: 270, y: 700}, {x: 270, y: 600}, 1500);
  const after = (await snapshot(page)).hero.pos;
  const walked = Math.hypot(after[0] - before[0], after[2] - before[2]);
  check('a finger dragged up the screen walks the hero', walked > 1 && after[2] > before[2],
        `from (${before[0]}, ${before[2]}) to (${after[0]}, ${after[2]}), ${walked.toFixed(2)} units`);
  await context.close();
}

async function paidPadStaysPaid(browser, url) {
  const {context, page} = await openPage(browser, log);
  const script = {prefs: {Money: 1000}, events: [{t: 3, do: 'teleport', x: TOWER_PAD.x, z: TOWER_PAD.z}]};
  await page.goto(`${url}?seed=${SEED}&script=${encodeURIComponent(JSON.stringify(script))}`);
  await waitFor(page, 'Module.holdoutFrames > 0 && Module.holdoutSnapshot().prefs.TowerMoney0 === 1');
  const paid = (await snapshot(page)).prefs;
  // The payment is committed by now, so a write-back begun after this moment holds it: wait for
  // one to begin (within a second of game frames, however slow they run here) and for all to end.
  const begun = await page.evaluate(() => Module.holdoutSaves || 0);
  await waitFor(page, `Module.holdoutSaves > ${begun} && Module.holdoutSaved === Module.holdoutSaves`);
  await page.goto(`${url}?seed=${SEED}`);
  await waitFor(page, 'Module.holdoutFrames > 0');
  const kept = (await snapshot(page)).prefs;
  check('a paid pad stays paid after a reload', kept.TowerMoney0 === 1 && kept.Money === paid.Money,
        `TowerMoney0 ${kept.TowerMoney0}, money ${kept.Money} after the reload (${paid.Money} when paid)`);
  await context.close();
}

async function soundAtFirstTouch(browser, url) {
  const {context, page} = await openPage(browser, log);
  await page.goto(`${url}?seed=${SEED}`);
  await waitFor(page, 'Module.holdoutFrames > 0');
  const before = await page.evaluate(() => Module.holdoutAudioState());
  await drag(page, {x: 270, y: 500}, {x: 270, y: 500}, 50);
  await waitFor(page, 'Module.holdoutAudioState() === "running"', 10000).catch(() => {});
  const after = await page.evaluate(() => Module.holdoutAudioState());
  check('the sound starts at the first touch', before === 'suspended' && after === 'running',
        `audio context ${before} before the touch, ${after} after`);
  await context.close();
}

async function startsOffline(browser, url) {
  const {context, page} = await openPage(browser, log);
  await page.goto(`${url}?seed=${SEED}`);
  await waitFor(page, 'Module.holdoutFrames > 0');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const online = (await snapshot(page)).appFrame.online;
  await page.setOfflineMode(true);
  await page.reload();
  await waitFor(page, 'window.Module && Module.holdoutFrames > 0 && Module.holdoutSnapshot().t >= 0');
  await waitFor(page, 'Module.holdoutSnapshot().appFrame.online === false', 10000).catch(() => {});
  const offline = (await snapshot(page)).appFrame;
  check('the page starts again without a network, offline', online === true && offline.online === false,
        `online ${online} on the first load; without a network the game started and sees online ${offline.online}`);
  await context.close();
}

(async () => {
  const {server, url} = await serve(siteDir);
  const browser = await launch();
  try {
    for (const test of [startScreen, dragWalks, paidPadStaysPaid, soundAtFirstTouch, startsOffline]) {
      try {
        await test(browser, url);
      } catch (error) {
        check(test.name, false, error.message);
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  log(failures.length ? `web tests: ${failures.length} failed` : 'web tests: all passed');
  process.exit(failures.length ? 1 : 0);
})();
