// The page's side of the game, run before it starts (emcc --pre-js): the
// player's folders in the browser's storage (IndexedDB), sound that starts
// with the first key, click or touch as browsers require, fullscreen, the last
// record to download, and a record dropped on the page to watch. The kit
// calls these through src/kit/sdl/browser_page.cpp.
Module.scrollRunner = (function () {
  const self = {
    folders: [],          // the player's folders, as mounted
    loaded: false,        // what earlier visits kept is in them
    kept: 0,              // copies into the storage that finished
    frames: 0,            // animation frames the game has waited for: it runs
    firstFrameAt: null,   // when the first of them came (performance.now())
    droppedRecord: null,  // a dropped record's path, until the game takes it
    entries: [],          // the menu entries of the picture shown, in its pixels
    entriesDrawn: [],     // those of the pass being drawn
    picturePlace: null,   // the picture's place in the canvas's pixels
    wasHidden: false,     // the page was hidden since the game last looked
    maxRecordBytes: Infinity,  // the game sets its limit: larger files are no records
  };
  let copying = false;
  let copyAgain = false;

  self.mountFolders = function (folders) {
    return new Promise(function (resolve) {
      try {
        for (const folder of folders) {
          const dir = folder.replace(/\/+$/, "");
          if (!dir) continue;
          FS.mkdirTree(dir);
          FS.mount(IDBFS, {}, dir);
          self.folders.push(dir);
        }
      } catch (error) {
        console.error("scroll-runner: the browser's storage cannot be used:", error);
        resolve(1);
        return;
      }
      FS.syncfs(true, function (error) {
        if (error) console.error("scroll-runner: the browser's storage cannot be read:", error);
        self.loaded = true;
        resolve(error ? 1 : 0);
      });
    });
  };

  // One copy at a time; a file written meanwhile is in the next. The copy
  // starts once the game's pass is over, so a file written and then renamed
  // in that pass goes in under its final name.
  self.keepFiles = function () {
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    setTimeout(function () {
      FS.syncfs(false, function (error) {
        copying = false;
        if (error) console.error("scroll-runner: the browser's storage cannot be written:", error);
        else self.kept += 1;
        if (copyAgain) {
          copyAgain = false;
          self.keepFiles();
        }
      });
    }, 0);
  };

  self.isFullscreen = function () { return document.fullscreenElement != null; };
  self.setFullscreen = function (on) {
    if (on === self.isFullscreen()) return true;
    const asked = on ? document.documentElement.requestFullscreen() : document.exitFullscreen();
    if (asked && asked.then) {
      asked.then(function () {
        // A phone in fullscreen turns the game on its side where it may.
        const orientation = screen.orientation;
        if (on && orientation && orientation.lock) orientation.lock("landscape").catch(function () {});
      }, function (error) { console.error(error.message); });
    }
    return true;
  };

  // The newest session record (not best.keys), as the player's file; a
  // record the game still writes goes as far as it has.
  self.lastRecord = function () {
    let newest = null;
    for (const dir of self.folders) {
      let names = [];
      try { names = FS.readdir(dir); } catch (error) { continue; }
      for (const name of names) {
        if (!/^\d{8}-\d{6}(-\d+)?\.keys(\.partial)?$/.test(name)) continue;
        const path = dir + "/" + name;
        const time = FS.stat(path).mtime.getTime();
        if (newest === null || time > newest.time || (time === newest.time && path > newest.path)) {
          newest = { path: path, name: name.replace(/\.partial$/, ""), time: time };
        }
      }
    }
    return newest;
  };
  // The page's file at path, downloaded by the browser under that name.
  self.downloadFile = function (path, name) {
    const blob = new Blob([FS.readFile(path)], { type: "text/plain" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    self.downloaded.push(name);
  };
  self.downloaded = [];  // the names offered as downloads, in order
  self.downloadLastRecord = function () {
    const record = self.lastRecord();
    if (record === null) return false;
    self.downloadFile(record.path, record.name);
    return true;
  };

  self.watchRecordFile = function (file) {
    if (file.size > self.maxRecordBytes) {
      Module.setStatus(file.name + " is too large to be a record (" +
                       Math.round(self.maxRecordBytes / 1048576) + " MB at most).");
      return Promise.resolve();
    }
    return file.arrayBuffer().then(function (bytes) {
      FS.mkdirTree("/tmp/dropped");
      const path = "/tmp/dropped/" + (file.name.replace(/[^\w.-]/g, "_") || "record.keys");
      FS.writeFile(path, new Uint8Array(bytes));
      self.droppedRecord = path;
    });
  };

  function resumeSound() {
    const sdl = Module["SDL2"];
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") {
      sdl.audioContext.resume();
    }
  }
  window.addEventListener("keydown", resumeSound, true);
  // A touch lets a page start its sound only as the finger lifts.
  for (const type of ["pointerdown", "pointerup", "touchend"]) {
    window.addEventListener(type, resumeSound, true);
  }

  window.addEventListener("dragover", function (event) { event.preventDefault(); });
  window.addEventListener("drop", function (event) {
    event.preventDefault();
    const files = event.dataTransfer ? event.dataTransfer.files : null;
    if (files && files.length > 0) self.watchRecordFile(files[0]);
  });

  // Whatever the game wrote last goes into the storage before the page goes.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState !== "hidden") return;
    self.wasHidden = true;  // the game pauses a round in play
    if (self.loaded) self.keepFiles();
  });
  return self;
})();
