// Runs before the game's main, in the page and under node (the tests).
// In the page: SDL's browser video driver with WebGL drawing, and the writable folder /data kept
// in IndexedDB (read back before main starts; written back whenever the game
// asks through Module.persistWritableFolder). Under node: the host's file
// system at /host, so scripts and data folders of the tests can be named there.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  if (ENVIRONMENT_IS_NODE) {
    FS.mkdir("/host");
    FS.mount(NODEFS, { root: "/" }, "/host");
    Module["laterFiles"].readBeside();
    return;
  }
  // The canvas, drawn by WebGL: the software renderer leaves it blank once
  // unchanged frames are no longer redrawn.
  ENV["SDL_VIDEODRIVER"] = "emscripten";
  ENV["SDL_RENDER_DRIVER"] = "opengles2";
  Module["lastingStorage"].mount("/data");
});

// The asset files only the scenes past the title use, in one file of their
// own (web/site.py stage writes it: a header's length, the header [[path,
// size], ...], the files' bytes): in the page fetched once the title shows
// (the game asks through Module.laterFiles.fetch) and written into the file
// system, tried again while it fails; under node read from beside the code
// before main. Module.laterFiles.arrived tells the game they are there, and
// Module.onLaterFiles, when the page sets it, is called once they are.
Module["laterFiles"] = (function () {
  var RETRY_MS = 3000;
  var asked = false;
  var files = {
    arrived: false,
    // Bytes received so far, for a progress the game shows while it waits.
    received: 0,
  };

  function unpack(bytes) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var headerLength = view.getUint32(0, true);
    var header = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + headerLength)));
    var offset = 4 + headerLength;
    header.forEach(function (entry) {
      var path = entry[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      FS.writeFile(path, bytes.subarray(offset, offset + entry[1]));
      offset += entry[1];
    });
    files.arrived = true;
    if (Module["onLaterFiles"]) Module["onLaterFiles"]();
  }

  function address() {
    return Module["locateFile"] ? Module["locateFile"]("marblewick.later", "") : "marblewick.later";
  }

  function fetchOnce() {
    fetch(address()).then(function (response) {
      if (!response.ok) throw new Error(response.url + " answered " + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer().then(function (whole) {
        return new Uint8Array(whole);
      });
      var reader = response.body.getReader();
      var parts = [];
      return (function read() {
        return reader.read().then(function (part) {
          if (part.done) return new Blob(parts).arrayBuffer().then(function (whole) { return new Uint8Array(whole); });
          parts.push(part.value);
          files.received += part.value.length;
          return read();
        });
      })();
    }).then(unpack).catch(function (error) {
      console.warn("marblewick: the game's later files did not arrive, trying again: " + error.message);
      files.received = 0;
      setTimeout(fetchOnce, RETRY_MS);
    });
  }

  files.fetch = function () {
    if (asked) return;
    asked = true;
    fetchOnce();
  };
  files.readBeside = function () {
    unpack(new Uint8Array(require("fs").readFileSync(require("path").join(__dirname, "marblewick.later"))));
  };
  return files;
})();

// The writable folder in IndexedDB, in IDBFS's own layout (one record per
// file or folder, keyed by its path), so that IDBFS reads it back at start.
// IDBFS's own write-back reads the whole stored list before it writes, which
// takes several turns of the event loop: a page closed meanwhile loses the
// write. Here the stored list is known from the start, so a write-back is one
// transaction begun at once (and committed at once where the browser can),
// and write-backs are never queued behind each other: IndexedDB applies
// them in the order they began.
Module["lastingStorage"] = (function () {
  var mountPoint = null;
  // Stored path -> modification time (ms) as IndexedDB holds it.
  var stored = {};
  // Files changed at or after this time (ms) are written at the next write-back.
  var changedSince = 0;
  var ready = false;

  function warn(what, error) {
    console.warn("marblewick: " + what + ": " + error);
  }

  function localEntries() {
    var entries = {};
    IDBFS.getLocalSet(FS.lookupPath(mountPoint).node.mount, function (error, local) {
      if (error) throw error;
      entries = local.entries;
    });
    return entries;
  }

  function rememberStored() {
    stored = {};
    var local = localEntries();
    Object.keys(local).forEach(function (path) {
      stored[path] = local[path]["timestamp"].getTime();
    });
  }

  function writeBack() {
    var db = IDBFS.dbs[mountPoint];
    if (!ready || !db) {
      return false;
    }
    var local = localEntries();
    var since = changedSince;
    changedSince = Date.now();
    var changed = Object.keys(local).filter(function (path) {
      var time = local[path]["timestamp"].getTime();
      return stored[path] !== time || time >= since;
    });
    var removed = Object.keys(stored).filter(function (path) { return !local[path]; });
    if (changed.length === 0 && removed.length === 0) {
      return true;
    }
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    changed.sort().forEach(function (path) {
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (error) throw error;
        store.put(entry, path);
        stored[path] = local[path]["timestamp"].getTime();
      });
    });
    removed.sort().reverse().forEach(function (path) {
      store.delete(path);
      delete stored[path];
    });
    transaction.onerror = transaction.onabort = function () {
      warn("the settings could not be stored", transaction.error);
      // Everything goes again with the next write-back.
      stored = {};
    };
    if (transaction.commit) {
      transaction.commit();
    }
    return true;
  }

  function askToLast() {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persisted().then(function (lasting) {
        return lasting || navigator.storage.persist();
      }).catch(function (error) { warn("lasting storage was not granted", error); });
    }
  }

  return {
    mount: function (path) {
      mountPoint = path;
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
      addRunDependency("marblewick-data");
      FS.syncfs(true, function (error) {
        if (error) {
          warn("the stored settings could not be read", error);
        } else {
          rememberStored();
          changedSince = Date.now();
          ready = true;
        }
        removeRunDependency("marblewick-data");
      });
      askToLast();
    },
    writeBack: writeBack,
  };
})();

Module["persistWritableFolder"] = function () {
  if (!ENVIRONMENT_IS_NODE) {
    Module["lastingStorage"].writeBack();
  }
};
