// A test or a benchmark driving the page (tests/web, bench/web_bench.js) may hand it, before it
// loads, a command line, environment variables (SDL's hints, say) and files to put in the game's
// file system, and read files back once the game has written them:
//   window.tessaroHarness = { arguments: [...], environment: { NAME: 'value' },
//                             files: { '/path': 'text' } }
// It also reads how long each of the browser's animation callbacks took, in milliseconds
// (callbackMs): the game's frame with everything the page does around it.
// Only code already running in the page can set this; the page's address carries no paths
// (index.html).
if (typeof window === 'object' && window.tessaroHarness) {
  (function (harness) {
    Module.arguments = harness.arguments || [];
    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
      Object.assign(ENV, harness.environment || {});
      Object.keys(harness.files || {}).forEach(function (path) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
        FS.writeFile(path, harness.files[path]);
      });
    });
    harness.readFile = function (path) {
      return FS.analyzePath(path).exists ? FS.readFile(path) : null;
    };
    harness.callbackMs = [];
    var began = 0;
    Module.preMainLoop = function () { began = performance.now(); };
    Module.postMainLoop = function () { harness.callbackMs.push(performance.now() - began); };
  })(window.tessaroHarness);
}
