// Runs in the page before the program starts. Progress lives in /save, a folder kept in the
// browser's IndexedDB: it is read back before main() runs, and written back after every change
// of the store (the program calls Module.orbitSyncSave) and when the tab is hidden.
// The read starts as soon as this script has run (preInit), so it overlaps the download and
// compile of the program instead of following them.
Module.preInit = Module.preInit || [];
Module.preInit.push(function () {
  ENV.ORBITRUN_STORE = '/save/settings.db';
  ENV.ORBITRUN_ASSETS = '/assets';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('orbit-save');
  FS.syncfs(true, function (err) {
    if (err)
      console.warn('orbitrun: the saved progress could not be read (' + err +
                   '); the game starts from its defaults');
    removeRunDependency('orbit-save');
  });
});

// One write-back at a time; changes made while one runs are written by the next.
Module.orbitSyncSave = (function () {
  var busy = false, again = false;
  return function sync() {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err)
        console.warn('orbitrun: saving progress failed: ' + err);
      if (again) {
        again = false;
        sync();
      }
    });
  };
})();

document.addEventListener('visibilitychange', function () {
  if (document.hidden && Module.calledRun)
    Module.orbitSyncSave();
});

// How long the page took from the start of its load to the first picture on screen (the browser
// test reports it): the animation frame after the program's first one begins once that is shown.
Module.postMainLoop = function () {
  if (Module.orbitFirstFrameMs !== undefined)
    return;
  Module.orbitFirstFrameMs = null;
  requestAnimationFrame(function () {
    Module.orbitFirstFrameMs = performance.now();
  });
};
