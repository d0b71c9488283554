// The browser build in a real browser: Debian's Chromium, headless, driven through playwright-core,
// the page served on 127.0.0.1 by tools/web_serve.py. Each scenario runs in a fresh browser profile:
// - a new player's page loads, says the sound waits for a gesture, the loading screen hands over to the play screen, a drag places the
//   tutorial's piece and clears its line, and a reload, then a new tab, come back to the same game
//   from the browser's storage;
// - the game run headless in the page draws the same picture as the native build does for the same
//   seed and script;
// - a browser that refuses its storage still gives a game, kept in memory, and says so on the page;
// - a shared picture reaches the player as a download where the browser has no share sheet;
// - the page's address sets no file, and a value the game refuses is shown on the page.
//
//   node tests/web/browser_test.js <build/web> <folder holding node_modules/playwright-core>
//        <native tessaro>
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, decodePngs, colourAt, waitFor } = require('./page');

const [webFolder, modules, nativeArg] = process.argv.slice(2);
const nativeGame = path.resolve(nativeArg);

// The page at this size puts the board's cells 40 px apart from (85, 180) and the middle
// waiting piece at (225, 590) (the tutorial's first board: its bottom row misses three cells).
const kViewport = { width: 450, height: 800 };
const cell = (col, row) => ({ x: 85 + 40 * col, y: 180 + 40 * row });
const kMiddleSlot = { x: 225, y: 590 };
const kAdClose = { x: 395, y: 65 };
const kTutorialBottom = '1,1,0,0,0,1,1,1';

// A placed block is bright (its red or gold), an empty cell the board's dark blue.
const filled = (rgb) => Math.max(...rgb) > 150;

async function boardRow(page, row) {
  const cells = [];
  for (let col = 0; col < 8; ++col) cells.push(filled(await colourAt(page, cell(col, row))));
  return cells.map(Number).join();
}

async function board(page) {
  const rows = [];
  for (let row = 0; row < 8; ++row) rows.push((await boardRow(page, row)).replace(/,/g, ''));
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

// The tutorial's first board is shown, and its move made: the line cleared, or the tutorial's
// next board already; either way not the first board any more, nor that board with the piece left
// on it.
async function playTutorialMove(page) {
  await waitFor('the play screen', async () => await boardRow(page, 7) === kTutorialBottom, 60);
  // The tutorial's hand shows the move first; the piece is taken once it has.
  await page.waitForTimeout(3000);
  await drag(page, kMiddleSlot, cell(3, 7));
  await waitFor('the line clearing', async () => {
    const row = await boardRow(page, 7);
    return row !== kTutorialBottom && row !== '1,1,1,1,1,1,1,1';
  }, 10);
}

// Headless Chromium lets a page sound at once; this one holds the sound back until a gesture, as a
// browser with a person in front of it does.
function holdSoundUntilGesture() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(options) {
      super(options);
      this.suspend();
    }
  };
}

const kSoundWaits = 'The sound starts at your first tap or key.';
const statusText = (page) => page.textContent('#status');

async function placeAndResume(open, url) {
  const profile = await open();
  await profile.addInitScript(holdSoundUntilGesture);
  let page = await profile.newPage();
  const start = Date.now();
  await page.goto(url);
  await waitFor('the page saying when the sound starts', async () =>
    await statusText(page) === kSoundWaits, 60);
  await playTutorialMove(page);
  await waitFor('the sound starting at the drag', async () => await statusText(page) === '', 5);
  console.log(`browser test: play screen and the tutorial's move after ${Date.now() - start} ms`);

  // The tutorial is done and kept: a reload opens a game of the player's own, empty.
  await page.waitForTimeout(1500);
  await page.reload();
  await waitFor('a new game after the tutorial', async () =>
    (await board(page)).every((row) => row === '00000000'), 60);
  // Whatever the middle waiting piece is, it fits the empty board's middle.
  await page.waitForTimeout(1000);
  await drag(page, kMiddleSlot, { x: cell(3, 3).x + 20, y: cell(3, 3).y + 20 });
  await waitFor('a piece placed', async () =>
    (await board(page)).some((row) => row !== '00000000'), 10);
  const before = (await board(page)).join('/');
  // The save is written back to the browser's storage right after the move: the tab is closed and
  // the game opened again in a new one.
  await page.waitForTimeout(1000);
  await page.close();
  page = await profile.newPage();
  await page.goto(url);
  // A returning player may be shown a house ad first: it is closed as a player would.
  await waitFor('the same board in a new tab', async () => {
    const [r, g] = await colourAt(page, { x: 40, y: 120 });
    if (r > 120 && g < 90) await page.mouse.click(kAdClose.x, kAdClose.y);
    return (await board(page)).join('/') === before;
  }, 60);
}

// Pixels whose colour differs by more than this in a channel count as different; text drawn with
// other hinting differs in a few pixels of each glyph's edge, nothing else may.
const kChannelSlack = 24;
const kDifferentShare = 0.005;

async function samePictureAsNative(open, url) {
  const script = path.join(__dirname, 'tutorial_move.txt');
  const shot = 'tutorial_move.png';
  const flags = ['--headless', '--seed', '7', '--size', '450x800', '--data-dir', 'data'];
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaro-web-'));
  try {
    const native = spawnSync(nativeGame, [...flags, '--script', script],
                             { cwd: scratch, encoding: 'utf8' });
    if (native.status !== 0) {
      throw new Error(`the native run failed (${native.status ?? native.error}): ${native.stderr}`);
    }
    const nativePng = fs.readFileSync(path.join(scratch, shot));

    const context = await open();
    await context.addInitScript(([args, text]) => {
      window.tessaroHarness = { arguments: args, files: { '/tutorial_move.txt': text } };
    }, [[...flags, '--script', '/tutorial_move.txt'], fs.readFileSync(script, 'utf8')]);
    const page = await context.newPage();
    let webPng = null;
    await page.goto(url);
    await waitFor('the screenshot in the page', async () => {
      webPng = await page.evaluate((file) => {
        const bytes = window.tessaroHarness.readFile(file);
        return bytes && btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''));
      }, '/' + shot);
      return webPng !== null;
    }, 60);
    const [a, b] = await decodePngs(page, [nativePng, Buffer.from(webPng, 'base64')]);
    if (a.width !== b.width || a.height !== b.height) {
      throw new Error(`the page drew ${b.width}x${b.height}, natively ${a.width}x${a.height}`);
    }
    let different = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(a.data[i + c] - b.data[i + c]) > kChannelSlack) {
          ++different;
          break;
        }
      }
    }
    const share = different / (a.width * a.height);
    console.log(`browser test: ${different} of ${a.width * a.height} pixels differ from the ` +
                'native picture');
    if (share > kDifferentShare) {
      fs.writeFileSync(path.join(webFolder, 'browser_test_page.png'), Buffer.from(webPng, 'base64'));
      fs.writeFileSync(path.join(webFolder, 'browser_test_native.png'), nativePng);
      throw new Error(`${(share * 100).toFixed(2)} % of the pixels differ (both pictures are in ` +
                      `${webFolder})`);
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

// A browser may refuse the store outright, as a private window may, or refuse to write once it
// has no room left. Either way the game goes on in memory, the page says so, and a reload finds
// nothing kept: the tutorial again.
const kRefusals = [
  { what: 'every open of the store', notice: /keeps nothing/,
    refuse: () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('A mutation operation was attempted on a database that did not ' +
                               'allow mutations.', 'InvalidStateError');
      };
    } },
  { what: 'every write', notice: /could not keep the latest move/,
    refuse: () => {
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    } },
];

async function refusedStorage(open, url) {
  for (const { what, notice, refuse } of kRefusals) {
    const refusing = await open();
    await refusing.addInitScript(refuse);
    const page = await refusing.newPage();
    await page.goto(url);
    await playTutorialMove(page);
    await waitFor(`the page saying that ${what} was refused`, async () =>
      notice.test(await page.textContent('#notice')), 5);
    await page.reload();
    await waitFor(`the tutorial again once ${what} was refused`, async () =>
      await boardRow(page, 7) === kTutorialBottom, 60);
  }
}

// The game-over popup's share hands the page the picture it wrote: headless Chromium on Linux has
// no share sheet for files, so the page downloads it; a file that is not there is refused.
async function sharedPictureDownloads(open, url) {
  const picture = 'a picture the game wrote';
  const context = await open();
  await context.addInitScript((text) => {
    window.tessaroHarness = { files: { '/libsdl/shared/screenShot.png': text } };
  }, picture);
  const page = await context.newPage();
  await page.goto(url);
  await waitFor('the game started', () => page.evaluate(() => Module.calledRun === true), 60);
  const [download, handed] = await Promise.all([
    page.waitForEvent('download', { timeout: 10000 }),
    page.evaluate(() => Module.sharePicture('/libsdl/shared/screenShot.png', 'image/png',
                                            'My score', 'Tessaro')),
  ]);
  if (!handed) throw new Error('the page did not take the picture');
  if (download.suggestedFilename() !== 'screenShot.png') {
    throw new Error(`the download is named ${download.suggestedFilename()}`);
  }
  const saved = fs.readFileSync(await download.path(), 'utf8');
  if (saved !== picture) throw new Error(`the download holds "${saved}"`);
  if (await page.evaluate(() => Module.sharePicture('/no/such.png', 'image/png', '', ''))) {
    throw new Error('a picture that is not there was taken');
  }
}

// The page's address chooses a seed and no more: an option naming a file is left out, with a line
// in the console, and the game plays as if it were not there; a value the game refuses is shown.
async function addressArguments(open, url) {
  const page = await (await open()).newPage();
  const console = [];
  page.on('console', (m) => console.push(m.text()));
  await page.goto(url + '?arg=--dump&arg=/libsdl/Tessaro/Tessaro/settings.db&arg=--frames&arg=1' +
                  '&arg=--seed&arg=7');
  await waitFor('the play screen', async () => await boardRow(page, 7) === kTutorialBottom, 60);
  for (const flag of ['--dump', '--frames']) {
    if (!console.some((line) => line.includes(`may not set ${flag}`))) {
      throw new Error(`nothing said that ${flag} was left out`);
    }
  }
  await page.goto(url + '?arg=--seed&arg=banana');
  await waitFor('the refused seed on the page', async () =>
    /--seed/.test(await page.textContent('#notice')), 30);
}

const kScenarios = [
  ['placed, cleared and resumed', placeAndResume],
  ['the same picture as the native build', samePictureAsNative],
  ['a refused store gives a game in memory', refusedStorage],
  ['a shared picture is downloaded', sharedPictureDownloads],
  ['the address sets a seed and nothing that names a file', addressArguments],
];

async function main() {
  const { server, port } = await serve(webFolder);
  const browser = await launch(modules);
  const url = `http://127.0.0.1:${port}/index.html`;
  try {
    for (const [name, scenario] of kScenarios) {
      // Each profile the scenario opens starts empty; an error any of its pages reports fails it.
      const contexts = [];
      const errors = [];
      const open = async () => {
        const context = await browser.newContext({ viewport: kViewport });
        context.on('page', (page) => page.on('pageerror', (e) => errors.push(e.message)));
        contexts.push(context);
        return context;
      };
      try {
        await scenario(open, url);
        if (errors.length) throw new Error('the page reported errors: ' + errors.join('; '));
        console.log(`browser test: ${name}: passed`);
      } catch (e) {
        console.error(`browser test: ${name}: FAILED: ${e.message}`);
        const page = contexts.length && contexts[contexts.length - 1].pages()[0];
        if (page) await page.screenshot({ path: path.join(webFolder, 'browser_test_failure.png') });
        process.exitCode = 1;
      } finally {
        for (const context of contexts) await context.close();
      }
    }
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error('browser test: ' + (e.stack || String(e)));
  process.exitCode = 1;
});
