// Runs before the game's main, in the page and under node (the tests).
// In the page: SDL's browser video driver with WebGL drawing, and the writable folder /data kept
// in IndexedDB (read back before main starts; written back whenever the game
// asks through Module.persistWritableFolder, one write at a time). Under
// node: the host's file system at /host, so scripts and data folders of the
// tests can be named there.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  if (ENVIRONMENT_IS_NODE) {
    FS.mkdir("/host");
    FS.mount(NODEFS, { root: "/" }, "/host");
    return;
  }
  // The canvas, drawn by WebGL: the software renderer leaves it blank once
  // unchanged frames are no longer redrawn.
  ENV["SDL_VIDEODRIVER"] = "emscripten";
  ENV["SDL_RENDER_DRIVER"] = "opengles2";
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("marblewick-data");
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn("marblewick: the stored settings could not be read: " + error);
    }
    removeRunDependency("marblewick-data");
  });
});

(function () {
  var writing = false;
  var writeAgain = false;
  Module["persistedWrites"] = 0;
  Module["persistWritableFolder"] = function () {
    if (ENVIRONMENT_IS_NODE) {
      return;
    }
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) {
        console.warn("marblewick: the settings could not be stored: " + error);
      } else {
        Module["persistedWrites"] += 1;
      }
      if (writeAgain) {
        writeAgain = false;
        Module["persistWritableFolder"]();
      }
    });
  };
})();
