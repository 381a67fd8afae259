// What the page's tests and benchmark share: a static server for the built site on 127.0.0.1
// and the system's Chromium, headless, drawing WebGL2 through SwiftShader, kept off the network.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json'};

// Serves `dir` on a free port of 127.0.0.1; resolves to {server, url}.
function serve(siteDir) {
  const dir = path.resolve(siteDir);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({server, url: `http://127.0.0.1:${server.address().port}/`})));
}

function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

// Sound waits for a gesture as it does for a player; --no-sandbox only where Chromium needs it (root).
function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run',
                '--autoplay-policy=document-user-activation-required', '--enable-precise-memory-info'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromiumPath(), headless: 'new', args});
}

// A page in a context of its own (its own IndexedDB), 540 x 960 CSS pixels at one pixel each.
async function openPage(browser, log) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => log(`page error: ${error.message}`));
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
  return {context, page};
}

module.exports = {serve, chromiumPath, launch, openPage};
