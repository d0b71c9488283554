// What the browser tests share: the server, the browser and reading the page's pixels.
'use strict';
const { spawn } = require('child_process');
const path = require('path');

const root = path.resolve(__dirname, '../..');

function serve(webFolder) {
  const server = spawn('python3', [path.join(root, 'tools/web_serve.py'), webFolder, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve({ server, port: Number(String(d).trim()) }));
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

function launch(modules) {
  const { chromium } = require(path.resolve(modules, 'node_modules/playwright-core'));
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

// Decodes PNGs in the page (no image library needed here): each as width, height and RGBA bytes.
async function decodePngs(page, pngs) {
  return page.evaluate(async (list) => Promise.all(list.map(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height).getContext('2d');
    c.drawImage(img, 0, 0);
    return { width: img.width, height: img.height,
             data: Array.from(c.getImageData(0, 0, img.width, img.height).data) };
  })), pngs.map((b) => Buffer.from(b).toString('base64')));
}

// The colour at a point of the page, as red, green, blue.
async function colourAt(page, { x, y }) {
  const shot = await page.screenshot({ clip: { x, y, width: 1, height: 1 } });
  const [pixel] = await decodePngs(page, [shot]);
  return pixel.data.slice(0, 3);
}

// Polls `test` until it gives something, and returns that.
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await test();
    if (value) return value;
    await new Promise((r) => setTimeout(r, 250));
  }
  throw new Error(what + ' did not happen within ' + seconds + ' s');
}

module.exports = { serve, launch, decodePngs, colourAt, waitFor };
