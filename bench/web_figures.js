// The figures of bench/web_bench.js: medians and spreads of its runs, its two tables, and the
// section of docs/web.md they are written into.
'use strict';
const fs = require('fs');

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = q * (sorted.length - 1);
  const low = Math.floor(at);
  return sorted[low] + (sorted[Math.min(low + 1, sorted.length - 1)] - sorted[low]) * (at - low);
}
const median = (values) => quantile(values, 0.5);

// The median of the runs' values with their smallest and largest: "median (min–max) unit".
function spread(values, digits, unit) {
  const f = (v) => v.toFixed(digits);
  const shown = `${f(median(values))} (${f(Math.min(...values))}–${f(Math.max(...values))})`;
  return unit ? `${shown} ${unit}` : shown;
}

// Page ÷ native, of the medians.
const ratio = (page, native) => `${(median(page) / median(native)).toFixed(2)}x`;

const mb = (bytes) => (bytes / 1e6).toFixed(bytes < 1e5 ? 3 : 2) + ' MB';

// `files`: [name, { raw, gzip, brotli }] for each file the page fetched; `desktop`: its package.
function sizeTable(files, desktop) {
  const total = (k) => files.reduce((sum, [, s]) => sum + s[k], 0);
  const libraries = desktop.libraries.map((l) => `\`${l}\``).join(', ');
  return [
    '| What is downloaded | Raw | gzip -9 | brotli -q 11 |', '|---|---|---|---|',
    ...files.map(([name, s]) => `| \`${name}\` | ${mb(s.raw)} | ${mb(s.gzip)} | ${mb(s.brotli)} |`),
    `| **The page, all ${files.length}** | **${mb(total('raw'))}** | **${mb(total('gzip'))}** | ` +
    `**${mb(total('brotli'))}** |`,
    `| Desktop: \`${desktop.name}\` (raw: installed; the package is xz inside) | ` +
    `${mb(desktop.installed)} | ${mb(desktop.size)} as downloaded | – |`,
    `| Desktop without SDL: the package, ${libraries} | – | ` +
    `${mb(desktop.size + desktop.librariesSize)} as downloaded | – |`,
  ];
}

// Each run gives one value of a figure; a frame figure is each run's median or 90th percentile
// frame. `bootWaitMs` is the loading screen's fixed wait.
function runTable(native, webgl, software, bootWaitMs) {
  const all = [native, webgl, software];
  const pick = (key, scale = 1) => (runs) => runs.map((r) => r[key] * scale);
  const frames = (key, q) => (runs) => runs.map((r) => quantile(r[key], q));
  const row = (what, figure, digits, unit, compared = true) => {
    const [n, w, s] = all.map(figure);
    const against = (page) => (compared ? ratio(page, n) : '–');
    return `| ${what} | ${spread(n, digits, unit)} | ${spread(w, digits, unit)} | ` +
           `${against(w)} | ${spread(s, digits, unit)} | ${against(s)} |`;
  };
  const pageOnly = (what, figure, digits, unit) =>
    `| ${what} | – | ${spread(figure(webgl), digits, unit)} | – | ` +
    `${spread(figure(software), digits, unit)} | – |`;
  return [
    '| Figure (median of the runs, and their min–max) | Native, SDL software renderer | ' +
    'Page as shipped (WebGL) | Page ÷ native | Page, SDL software renderer | Page ÷ native |',
    '|---|---|---|---|---|---|',
    row('Start to the play screen\'s first frame: from starting the program (native), from ' +
        '`page.goto` (page)', pick('playMs'), 0, 'ms'),
    row(`The same, less the loading screen's fixed ${bootWaitMs / 1000} s`,
        (runs) => runs.map((r) => r.playMs - bootWaitMs), 0, 'ms'),
    row('A frame\'s work, events, step and drawing (`--frame-times`): the median frame',
        frames('frameMs', 0.5), 2, 'ms'),
    row('A frame\'s work: the 90th percentile frame', frames('frameMs', 0.9), 2, 'ms'),
    pageOnly('The whole animation callback around the frame (web/harness.js): the median',
             frames('callbackMs', 0.5), 2, 'ms'),
    row('Frames a second while playing', pick('framesPerSecond'), 1, ''),
    row('CPU while playing, every thread: of the game\'s process (native), of all Chromium\'s ' +
        'processes (page); % of one core', pick('cpuShare', 100), 0, '%'),
    '| CPU of the X server showing the native frames, % of one core | ' +
    `${spread(pick('xShare', 100)(native), 0, '%')} | – | – | – | – |`,
    row('Peak resident memory: of the game\'s process (native), of the page\'s renderer ' +
        'process (page)', pick('peakMiB'), 0, 'MiB'),
    pageOnly('Peak resident memory of Chromium\'s renderer for an empty page (the page before ' +
             'it navigates)', pick('blankPeakMiB'), 0, 'MiB'),
    pageOnly('Peak resident memory of Chromium\'s GPU process, which draws for the page',
             pick('gpuPeakMiB'), 0, 'MiB'),
    pageOnly('Of the page\'s: its wasm memory at the end', pick('wasmMiB'), 0, 'MiB'),
    pageOnly('Of the page\'s: its JavaScript heap in use at the end', pick('heapMiB'), 1, 'MiB'),
    row('The built-in player\'s score at the end (the scene is alike, not identical)',
        pick('score'), 0, '', false),
  ];
}

// Replaces what lies between the figures' markers of `docPath` with `lines`.
function writeDoc(docPath, lines) {
  const begin = '<!-- web-figures:begin -->';
  const end = '<!-- web-figures:end -->';
  const doc = fs.readFileSync(docPath, 'utf8');
  const from = doc.indexOf(begin);
  const to = doc.indexOf(end);
  if (from < 0 || to < from) throw new Error(`${docPath} lacks the ${begin} ... ${end} markers`);
  fs.writeFileSync(docPath, doc.slice(0, from) + [begin, '', ...lines, '', end].join('\n') +
                   doc.slice(to + end.length));
}

module.exports = { median, sizeTable, runTable, writeDoc };
