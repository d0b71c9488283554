// The browser build beside the desktop build, in one run (make web-bench; docs/web.md,
// Performance): what the page downloads against the desktop's package, the time from navigation
// to the play screen's first frame against the desktop program's from its start, each frame's
// work in Chromium against the desktop's with SDL's software renderer, the CPU of every process
// while playing, and the memory of each.
//
// Every repetition runs the same scene three ways: the native program in a window of a virtual X
// server with SDL's software renderer, the page as it ships (SDL's WebGL renderer) and the page
// with SDL's software renderer, the same code as the native one's, in an order that turns round
// from one repetition to the next, so a spell of load on the shared machine falls on all three.
// The scene: a new player's first run (fresh data folder, fresh browser), seed 7, 720 x 1280,
// the built-in player playing, every frame drawn, 60 frames a second.
//
//   node bench/web_bench.js <build/web> <folder holding node_modules/playwright-core>
//        <release build> <docs/web.md> [repetitions]
'use strict';
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, waitFor } = require('../tests/web/page');
const { median, sizeTable, runTable, writeDoc } = require('./web_figures');

const [webFolder, modules, releaseFolder, docPath, repetitionsArg] = process.argv.slice(2);
const repetitions = Number(repetitionsArg || 9);
const kUsage = 'usage: node bench/web_bench.js <build/web> ' +
               '<folder holding node_modules/playwright-core> <release build> <docs/web.md> ' +
               '[repetitions, 1 up]';
const nativeGame = path.resolve(releaseFolder || '', 'tessaro');

const kSize = { width: 720, height: 1280 };
const kFrames = 960;
// The play screen's first second (the board's entry, the first pieces' pop-in) is left out of
// the frame figures; the CPU is read over the seconds after it.
const kWarmFrames = 60;
const kCpuFromSeconds = 2;
const kCpuWindowSeconds = 8;
// The loading screen holds the boot for this long whatever the machine (boot/loading_control.h).
const kBootWaitMs = 3000;
const kPlayLine = /^screen: scn_play from frame (\d+)$/;
const kPageFiles =
  ['index.html', 'tessaro.js', 'tessaro.worker.js', 'tessaro.wasm', 'tessaro.data'];
// SDL's software renderer, its pixels handed straight to the window: X11's shared-memory image
// natively, the canvas's 2D context in the page. Natively SDL would otherwise upload them to an
// OpenGL texture each frame (Mesa's llvmpipe here), which the page's SDL never does.
const kSoftware = { SDL_RENDER_DRIVER: 'software', SDL_FRAMEBUFFER_ACCELERATION: '0' };

function sceneArguments(frameTimes, dump, dataDir) {
  return ['--seed', '7', '--size', `${kSize.width}x${kSize.height}`, '--autoplay',
          '--frames', String(kFrames), '--frame-times', frameTimes, '--dump', dump,
          ...(dataDir ? ['--data-dir', dataDir] : [])];
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the processes' own counters ----------------------------------------------------------

const clockTicks = Number(spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout) || 100;

function cpuSeconds(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(fields[11]) + Number(fields[12])) / clockTicks;  // utime + stime
}

// The peak resident set of a process so far (VmHWM), in MiB; 0 once it has gone.
function peakMiB(pid) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    return Number(/^VmHWM:\s+(\d+) kB/m.exec(status)[1]) / 1024;
  } catch (e) {
    return 0;
  }
}

function readTimes(text) {
  return String(text).trim().split('\n').map((line) => Number(line) / 1000);
}

// The frames of play that count: from a second after the play screen's first one.
function playFrames(perFrame, playFrame) {
  return perFrame.slice(playFrame - 1 + kWarmFrames);
}

// ---- the native program -------------------------------------------------------------------

// A virtual X server of our own, so its CPU can be counted with the frames it shows.
function startXServer() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1400x24', '-nolisten',
                                'tcp'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    server.stdio[3].once('data', (d) => resolve({ server, display: ':' + String(d).trim() }));
    server.once('error', (e) =>
      reject(new Error('cannot start Xvfb (make web-bench installs it): ' + e.message)));
    server.once('exit', (code) => reject(new Error('Xvfb stopped: ' + code)));
  });
}

async function runNative(x) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaro-web-bench-'));
  try {
    const frameTimes = path.join(scratch, 'frame_times.txt');
    const dump = path.join(scratch, 'dump.json');
    const start = Date.now();
    const game = spawn(nativeGame, sceneArguments(frameTimes, dump, path.join(scratch, 'data')), {
      env: { ...process.env, ...kSoftware, DISPLAY: x.display },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    const run = { peak: 0 };
    const watch = setInterval(() => { run.peak = Math.max(run.peak, peakMiB(game.pid)); }, 100);
    const sample = () =>
      ({ at: Date.now(), game: cpuSeconds(game.pid), x: cpuSeconds(x.server.pid) });
    let pending = '';
    let cpu = null;
    game.stderr.on('data', (chunk) => {
      const lines = (pending + chunk).split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const play = kPlayLine.exec(line);
        if (!play || run.playFrame) continue;
        run.playMs = Date.now() - start;
        run.playFrame = Number(play[1]);
        cpu = (async () => {
          await sleep(kCpuFromSeconds * 1000);
          const from = sample();
          await sleep(kCpuWindowSeconds * 1000);
          return [from, sample()];
        })();
        // Read below once the run is over; a run that failed first is told as such.
        cpu.catch(() => {});
      }
    });
    const code = await new Promise((resolve) => game.once('exit', resolve));
    run.exitMs = Date.now() - start;
    clearInterval(watch);
    if (code !== 0) throw new Error(`the native run failed (${code})`);
    if (!cpu) throw new Error('the native run never showed the play screen');
    const [from, to] = await cpu.catch(() => {
      throw new Error('the native run ended before its CPU was read; raise kFrames');
    });
    const seconds = (to.at - from.at) / 1000;
    return {
      playMs: run.playMs,
      frameMs: playFrames(readTimes(fs.readFileSync(frameTimes)), run.playFrame),
      cpuShare: (to.game - from.game) / seconds,
      xShare: (to.x - from.x) / seconds,
      framesPerSecond: (kFrames - run.playFrame) / ((run.exitMs - run.playMs) / 1000),
      peakMiB: run.peak,
      score: JSON.parse(fs.readFileSync(dump, 'utf8')).play.score,
    };
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

// ---- the page -----------------------------------------------------------------------------

async function runPage(url, environment, fetched) {
  const browser = await launch(modules);
  try {
    const context = await browser.newContext({ viewport: kSize });
    await context.addInitScript(([args, env, line]) => {
      window.tessaroHarness = { arguments: args, environment: env };
      // The moment the game says its play screen has been drawn, by the page's clock.
      const error = console.error;
      console.error = function (text) {
        if (!window.playShownAt && new RegExp(line).test(String(text))) {
          window.playShownAt = Date.now();
        }
        return error.apply(console, arguments);
      };
    }, [sceneArguments('/frame_times.txt', '/dump.json'), environment, kPlayLine.source]);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    if (fetched) page.on('response', (r) => fetched.add(new URL(r.url()).pathname.slice(1)));
    const cdp = await browser.newBrowserCDPSession();
    const processes = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
    const sample = async () => ({
      at: Date.now(), cpu: (await processes()).reduce((sum, p) => sum + p.cpuTime, 0),
      frames: await page.evaluate(() => window.tessaroHarness.callbackMs.length),
    });

    // Before it navigates, the page is an empty one: what Chromium's renderer holds for any page.
    const renderers = async () => (await processes()).filter((p) => p.type === 'renderer');
    const blankPeakMiB = Math.max(...(await renderers()).map((p) => peakMiB(p.id)));

    const start = Date.now();
    await page.goto(url);
    const shownAt =
      await waitFor('the play screen', () => page.evaluate(() => window.playShownAt), 90);
    await sleep(Math.max(0, shownAt + kCpuFromSeconds * 1000 - Date.now()));
    const from = await sample();
    await sleep(kCpuWindowSeconds * 1000);
    const to = await sample();
    const read = (file) => page.evaluate((f) => {
      const bytes = window.tessaroHarness.readFile(f);
      return bytes && new TextDecoder().decode(bytes);
    }, file);
    const frameTimes = await waitFor('the end of the run', () => read('/frame_times.txt'), 120);
    const dump = JSON.parse(await read('/dump.json'));
    if (errors.length) throw new Error('the page reported errors: ' + errors.join('; '));
    if (to.frames >= kFrames) {
      throw new Error('the page ended before its CPU was read; raise kFrames');
    }

    // The page's own process is the renderer that did the work; the GPU process draws for it.
    const renderer = (await renderers()).sort((a, b) => b.cpuTime - a.cpuTime)[0];
    const gpu = (await processes()).find((p) => p.type === 'GPU');
    const heap = await (await context.newCDPSession(page)).send('Runtime.getHeapUsage');
    const playFrame = Number(kPlayLine.exec(dump.log.find((l) => kPlayLine.test(l)))[1]);
    const callbacks = await page.evaluate(() => window.tessaroHarness.callbackMs);
    const seconds = (to.at - from.at) / 1000;
    return {
      playMs: shownAt - start,
      frameMs: playFrames(readTimes(frameTimes), playFrame),
      callbackMs: playFrames(callbacks, playFrame),
      cpuShare: (to.cpu - from.cpu) / seconds,
      framesPerSecond: (to.frames - from.frames) / seconds,
      peakMiB: peakMiB(renderer.id),
      gpuPeakMiB: gpu ? peakMiB(gpu.id) : 0,
      blankPeakMiB,
      wasmMiB: await page.evaluate(() => wasmMemory.buffer.byteLength) / 2 ** 20,
      heapMiB: heap.usedSize / 2 ** 20,
      score: dump.play.score,
      chromium: browser.version(),
    };
  } finally {
    await browser.close();
  }
}

// ---- what is downloaded -------------------------------------------------------------------

function compressed(file) {
  const bytes = fs.readFileSync(file);
  return {
    raw: bytes.length,
    gzip: zlib.gzipSync(bytes, { level: 9 }).length,
    brotli: zlib.brotliCompressSync(bytes, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    } }).length,
  };
}

function command(program, args) {
  const run = spawnSync(program, args, { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${program} ${args.join(' ')} failed: ${run.stderr}`);
  return run.stdout;
}

// The desktop's download is its Debian package; on a desktop without SDL, the SDL libraries it
// depends on come with it, at the sizes of the archive this machine installs from.
function desktopDownload() {
  const debs = fs.readdirSync(releaseFolder).filter((f) => /^tessaro_.*\.deb$/.test(f));
  if (debs.length !== 1) {
    throw new Error(`want one tessaro_*.deb in ${releaseFolder} (make package)`);
  }
  const deb = path.join(releaseFolder, debs[0]);
  const field = (name) => command('dpkg-deb', ['-f', deb, name]).trim();
  const libraries = field('Depends').split(',').map((d) => d.trim().split(' ')[0])
    .filter((name) => name.startsWith('libsdl2'));
  const archiveSize = (name) =>
    Number(/^Size: (\d+)$/m.exec(command('apt-cache', ['show', '--no-all-versions', name]))[1]);
  return {
    name: debs[0], size: fs.statSync(deb).size, installed: Number(field('Installed-Size')) * 1024,
    libraries, librariesSize: libraries.reduce((sum, name) => sum + archiveSize(name), 0),
  };
}

// ---- the run ------------------------------------------------------------------------------

function checkBuilds() {
  const buildType = (folder) => {
    const cache = fs.readFileSync(path.join(folder, 'CMakeCache.txt'), 'utf8');
    return (/^CMAKE_BUILD_TYPE:\w+=(.*)$/m.exec(cache) || [])[1];
  };
  for (const folder of [webFolder, releaseFolder]) {
    if (buildType(folder) !== 'Release') {
      throw new Error(`${folder} is not a Release build; figures are only published from one`);
    }
  }
  for (const file of [...kPageFiles.map((f) => path.join(webFolder, f)), nativeGame]) {
    if (!fs.existsSync(file)) throw new Error(`no ${file}: run make web-bench`);
  }
}

function machine(chromium) {
  const cpu = /^model name\s*: (.*)$/m.exec(fs.readFileSync('/proc/cpuinfo', 'utf8'));
  return `${os.cpus().length} CPUs, ${cpu ? cpu[1] : 'unknown CPU'}, ` +
         `${os.type()} ${os.release()}; Chromium ${chromium}, headless, its WebGL on SwiftShader ` +
         `(no GPU); node ${process.version}`;
}

// Every file the page fetched that the build made, in the order of the page's own list.
function fetchedFiles(fetched) {
  const found = [...fetched].filter((f) => f && fs.existsSync(path.join(webFolder, f)));
  const missing = [...fetched].filter((f) => !found.includes(f));
  if (missing.length) {
    console.log(`web bench: the page also asked for ${missing.join(', ')}, not in the build`);
  }
  const order = (f) => (kPageFiles.includes(f) ? kPageFiles.indexOf(f) : kPageFiles.length);
  return found.sort((a, b) => order(a) - order(b))
    .map((f) => [f, compressed(path.join(webFolder, f))]);
}

async function main() {
  if (!docPath || !(Number.isInteger(repetitions) && repetitions >= 1)) throw new Error(kUsage);
  checkBuilds();
  const desktop = desktopDownload();
  const x = await startXServer();
  const { server, port } = await serve(webFolder);
  const url = `http://127.0.0.1:${port}/index.html`;
  const fetched = new Set();
  const runs = { native: [], webgl: [], software: [] };
  const ways = [
    ['native', () => runNative(x)],
    ['webgl', () => runPage(url, {}, fetched)],
    ['software', () => runPage(url, kSoftware)],
  ];
  try {
    for (let r = 0; r < repetitions; ++r) {
      for (let i = 0; i < ways.length; ++i) {
        const [name, run] = ways[(r + i) % ways.length];
        const result = await run();
        runs[name].push(result);
        console.log(`web bench: run ${r + 1}/${repetitions} ${name}: play screen after ` +
                    `${result.playMs} ms, median frame ${median(result.frameMs).toFixed(2)} ms, ` +
                    `${(result.cpuShare * 100).toFixed(0)} % CPU, ` +
                    `${result.peakMiB.toFixed(0)} MiB`);
      }
    }
  } finally {
    server.kill();
    x.server.kill();
  }
  const today = new Date().toISOString().slice(0, 10);
  const lines = [
    `Measured on ${today}; ${machine(runs.webgl[0].chromium)}.`, '',
    `Reproduce with \`make web-bench\`: ${repetitions} repetitions, each running the scene ` +
    'natively, in the page as shipped and in the page with SDL\'s software renderer, in turn.', '',
    ...sizeTable(fetchedFiles(fetched), desktop), '',
    ...runTable(runs.native, runs.webgl, runs.software, kBootWaitMs),
  ];
  writeDoc(docPath, lines);
  console.log(lines.join('\n'));
  console.log(`web bench: figures written to ${docPath}`);
}

main().catch((e) => {
  console.error('web bench: ' + (e.stack || String(e)));
  process.exitCode = 1;
});
