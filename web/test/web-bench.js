// The page's figures in headless Chromium (WebGL2 through SwiftShader): time from the page's load
// to its first frame, frames a second with 100 zombies in play at 540 x 960, the download's size
// gzipped, and peak memory (the wasm memory and the page's JS heap as Chromium reports them).
//
//   node web-bench.js SITE_DIR [SECONDS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launch, openPage} = require('./browser');

const [siteDir, secondsArgument] = process.argv.slice(2);
const SECONDS = Number(secondsArgument || 10);
const LOADS = 3;
const ZOMBIES = 100;
const MB = 1024 * 1024;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What a first visit downloads, each file gzipped at the strongest level, in bytes.
function gzipSize() {
  let total = 0;
  const files = {};
  for (const name of fs.readdirSync(siteDir)) {
    const file = path.join(siteDir, name);
    if (!fs.statSync(file).isFile()) continue;
    files[name] = zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
    total += files[name];
  }
  return {total, files};
}

async function firstFrameMs(browser, url) {
  const {context, page} = await openPage(browser, console.log);
  await page.goto(`${url}?seed=1`);
  await page.waitForFunction('window.Module && Module.holdoutFrames > 0', {timeout: 60000});
  const ms = await page.evaluate(() => performance.getEntriesByName('holdout-first-frame')[0].startTime);
  await context.close();
  return ms;
}

async function crowdFrames(browser, url) {
  const {context, page} = await openPage(browser, console.log);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await page.goto(`${url}?seed=1&zombies=${ZOMBIES}`);
  await page.waitForFunction('window.Module && Module.holdoutFrames > 10', {timeout: 120000});
  let peakWasm = 0, peakHeap = 0;
  const sample = async () => {
    peakWasm = Math.max(peakWasm, await page.evaluate(() => Module.HEAP8.buffer.byteLength));
    const {metrics} = await cdp.send('Performance.getMetrics');
    peakHeap = Math.max(peakHeap, metrics.find((m) => m.name === 'JSHeapUsedSize').value);
  };
  const start = await page.evaluate(() => [Module.holdoutFrames, performance.now(), Module.holdoutFrameMs]);
  for (let t = 0; t < SECONDS * 2; ++t) {
    await sleep(500);
    await sample();
  }
  const end = await page.evaluate(() => [Module.holdoutFrames, performance.now(), Module.holdoutFrameMs]);
  const zombies = (await page.evaluate(() => Module.holdoutSnapshot())).counts.zombies;
  await context.close();
  const frames = end[0] - start[0];
  return {fps: frames / ((end[1] - start[1]) / 1000), threadMs: (end[2] - start[2]) / frames, zombies, peakWasm, peakHeap};
}

(async () => {
  const {server, url} = await serve(siteDir);
  const browser = await launch();
  try {
    const loads = [];
    for (let i = 0; i < LOADS; ++i) loads.push(await firstFrameMs(browser, url));
    const crowd = await crowdFrames(browser, url);
    const size = gzipSize();
    const result = {
      first_frame_ms: Math.round(median(loads)),
      first_frame_runs_ms: loads.map(Math.round),
      fps_100_zombies: Number(crowd.fps.toFixed(1)),
      page_thread_ms_per_frame: Number(crowd.threadMs.toFixed(2)),
      zombies_in_play: crowd.zombies,
      gzip_mb: Number((size.total / MB).toFixed(2)),
      gzip_files_kb: Object.fromEntries(Object.entries(size.files).map(([k, v]) => [k, Math.round(v / 1024)])),
      peak_wasm_memory_mb: Number((crowd.peakWasm / MB).toFixed(1)),
      peak_js_heap_mb: Number((crowd.peakHeap / MB).toFixed(1)),
      browser: await browser.version(),
    };
    console.log(JSON.stringify(result));
  } finally {
    await browser.close();
    server.close();
  }
})();
