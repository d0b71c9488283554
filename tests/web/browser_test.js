// The browser build in a real browser: Debian's Chromium, headless, driven through
// playwright-core, the page served on 127.0.0.1 by tools/web_serve.py. A new player's page loads,
// the loading screen hands over to the play screen, a drag places the tutorial's piece and clears
// its line, and a reload comes back to the same board from the browser's storage.
//
//   node tests/web/browser_test.js <build/web> <folder holding node_modules/playwright-core>
'use strict';
const { spawn } = require('child_process');
const path = require('path');

const [webFolder, modules] = process.argv.slice(2);
const { chromium } = require(path.resolve(modules, 'node_modules/playwright-core'));
const root = path.resolve(__dirname, '../..');

// The page at this size puts the board's cells 40 px apart from (85, 180) and the middle
// waiting piece at (225, 590) (the tutorial's first board: its bottom row misses three cells).
const kViewport = { width: 450, height: 800 };
const cell = (col, row) => ({ x: 85 + 40 * col, y: 180 + 40 * row });
const kMiddleSlot = { x: 225, y: 590 };
const kAdClose = { x: 395, y: 65 };

function fail(message) {
  console.error('browser test: ' + message);
  process.exitCode = 1;
}

function serve() {
  const server = spawn('python3', [path.join(root, 'tools/web_serve.py'), webFolder, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve({ server, port: Number(String(d).trim()) }));
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

// The colour at a point of the page's canvas, as red, green, blue.
async function colourAt(page, { x, y }) {
  const shot = await page.screenshot({ clip: { x, y, width: 1, height: 1 } });
  // A one-pixel PNG: let the browser decode it, no image library needed here.
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(1, 1).getContext('2d');
    c.drawImage(img, 0, 0);
    return Array.from(c.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, shot.toString('base64'));
}

// A placed block is bright (its red or gold), an empty cell the board's dark blue.
const filled = (rgb) => Math.max(...rgb) > 150;

async function boardRow(page, row) {
  const cells = [];
  for (let col = 0; col < 8; ++col) cells.push(filled(await colourAt(page, cell(col, row))));
  return cells;
}

async function board(page) {
  const rows = [];
  for (let row = 0; row < 8; ++row) rows.push((await boardRow(page, row)).map(Number).join(''));
  return rows;
}

// A drag of the piece under `from` that drops it with its middle on `to`: a lifted piece is drawn
// three cells above the finger, so the finger stops below that cell.
async function drag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  // At a finger's pace, a few frames per step, so the game sees the press, the way and the drop
  // in frames of their own.
  await page.waitForTimeout(150);
  const end = { x: to.x, y: to.y + 3 * 40 };
  for (let i = 1; i <= 30; ++i) {
    await page.mouse.move(from.x + (end.x - from.x) * i / 30, from.y + (end.y - from.y) * i / 30);
    await page.waitForTimeout(33);
  }
  await page.waitForTimeout(150);
  await page.mouse.up();
}

async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return true;
    await new Promise((r) => setTimeout(r, 250));
  }
  fail(what + ' did not happen within ' + seconds + ' s');
  return false;
}

async function main() {
  const { server, port } = await serve();
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const page = await browser.newPage({ viewport: kViewport });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const start = Date.now();
    // One seed, so the waiting pieces are the same at every run.
    await page.goto(`http://127.0.0.1:${port}/index.html`);
    // The play screen is there once the tutorial's board shows: its bottom row's first block.
    const bottom = '1,1,0,0,0,1,1,1';
    if (!await waitFor('the play screen', async () =>
      (await boardRow(page, 7)).map(Number).join() === bottom, 60)) return;
    console.log(`browser test: play screen after ${Date.now() - start} ms`);

    // The tutorial's hand shows the move first; the piece is taken once it has.
    await page.waitForTimeout(3000);
    await drag(page, kMiddleSlot, cell(3, 7));
    // The line cleared, or the tutorial's next board already: either way not the first board
    // any more, which only the move made ends, nor that board with the piece left on it.
    if (!await waitFor('the line clearing', async () => {
      const row = (await boardRow(page, 7)).map(Number).join();
      return row !== bottom && row !== '1,1,1,1,1,1,1,1';
    }, 10)) {
      await page.screenshot({ path: path.join(webFolder, 'browser_test_failure.png') });
      return;
    }

    // The tutorial is done and kept: a reload opens a game of the player's own, empty.
    await page.waitForTimeout(1500);
    await page.reload();
    if (!await waitFor('a new game after the tutorial', async () =>
      (await board(page)).every((row) => row === '00000000'), 60)) return;
    // Whatever the middle waiting piece is, it fits the empty board's middle.
    await page.waitForTimeout(1000);
    await drag(page, kMiddleSlot, { x: cell(3, 3).x + 20, y: cell(3, 3).y + 20 });
    if (!await waitFor('a piece placed', async () =>
      (await board(page)).some((row) => row !== '00000000'), 10)) return;
    const before = (await board(page)).join('/');
    // The save is written back to the browser's storage right after the move.
    await page.waitForTimeout(1000);
    await page.reload();
    // A returning player may be shown a house ad first: it is closed as a player would.
    if (!await waitFor('the same board after a reload', async () => {
      const [r, g] = await colourAt(page, { x: 40, y: 120 });
      if (r > 120 && g < 90) await page.mouse.click(kAdClose.x, kAdClose.y);
      return (await board(page)).join('/') === before;
    }, 60)) {
      await page.screenshot({ path: path.join(webFolder, 'browser_test_failure.png') });
      return;
    }
    if (errors.length) fail('the page reported errors: ' + errors.join('; '));
    else console.log('browser test: placed, cleared and resumed');
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => fail(e.stack || String(e)));
