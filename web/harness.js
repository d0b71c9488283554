// A test or a benchmark driving the page (tests/web) may hand it, before it loads, a command line
// and files to put in the game's file system, and read files back once the game has written them:
//   window.tessaroHarness = { arguments: [...], files: { '/path': 'text' } }
// Only code already running in the page can set this; the page's address carries no paths
// (index.html).
if (typeof window === 'object' && window.tessaroHarness) {
  (function (harness) {
    Module.arguments = harness.arguments || [];
    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
      Object.keys(harness.files || {}).forEach(function (path) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
        FS.writeFile(path, harness.files[path]);
      });
    });
    harness.readFile = function (path) {
      return FS.analyzePath(path).exists ? FS.readFile(path) : null;
    };
  })(window.tessaroHarness);
}
