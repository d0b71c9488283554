// The player's data folder (SDL's for this game, /libsdl/Tessaro/Tessaro) kept in the browser's
// IndexedDB: read back before main runs, written after every save (engine/io/browser_storage.h).
// A browser that refuses the store (a private window, no room) leaves the folder in memory: the
// game is kept until the tab closes, and the page says so once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/libsdl/Tessaro/Tessaro';
  FS.mkdirTree(folder);
  function refused(why) {
    console.warn('storage: ' + why);
    if (Module.setNotice) {
      Module.setNotice('This browser keeps nothing for this page, so the game lasts until the tab closes.');
    }
  }
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    refused('cannot mount the browser store: ' + e);
    return;
  }
  addRunDependency('storage');
  FS.syncfs(true, function (error) {
    if (error) {
      FS.unmount(folder);
      refused('the browser refused its store: ' + error);
    }
    removeRunDependency('storage');
  });
});
