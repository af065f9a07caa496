// Brings the game's three files (its code, the game itself, and its pictures,
// sounds and font) to the page and starts it. A plain static server sends
// files as they are, so the page fetches them gzip-compressed (.gz) and
// decompresses them itself where the browser can; the loading line moves
// with the bytes and names the file it waits for.
//
// Every file must be the one this page's build lists (size and SHA-256):
// a page of one build never runs with a file of another. Once all have
// arrived whole they are kept in a cache named after the build, for play
// without a network (sw.js answers from it), and older builds' caches go.
(function () {
  "use strict";
  const listing = JSON.parse(document.getElementById("files").textContent);
  const build = listing.build;
  const FILES_CACHE = "scroll-runner-files-";
  const PAGES = "scroll-runner-pages";
  const statusText = document.getElementById("status-text");
  const statusBar = document.getElementById("status-bar");
  const unpacks = typeof DecompressionStream === "function";
  const kept = typeof caches === "object" && window.isSecureContext;

  window.scrollRunnerBuild = build;
  window.scrollRunnerLoad = { bytes: 0, fromCache: 0, started: performance.now() };

  window.scrollRunnerStatus = function (text) {
    document.getElementById("status").style.display = text ? "" : "none";
    statusText.textContent = text;
    statusBar.parentNode.style.display = "none";
  };

  function kilobytes(bytes) { return Math.round(bytes / 1024) + " KB"; }

  function showProgress(what, done, total) {
    statusText.textContent = "Loading " + what + "… " + kilobytes(done) + " of " + kilobytes(total);
    statusBar.parentNode.style.display = "";
    statusBar.style.width = Math.min(100, Math.round(100 * done / Math.max(total, 1))) + "%";
  }

  function urlOf(name) { return name + "?b=" + build; }

  // The bytes' SHA-256 in hex; null where the browser has no
  // digest (a page served over plain http from another machine, as from a
  // phone on the same network: there the size alone is checked, and there
  // is no offline play either).
  async function sha256(bytes) {
    if (!(window.crypto && crypto.subtle)) return null;
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return Array.from(digest, function (b) { return b.toString(16).padStart(2, "0"); }).join("");
  }

  // The file's bytes, decompressed as they come and counted. The game is
  // compiled as it arrives, beside the check of its bytes: it runs only
  // once they are this build's.
  async function fetchChecked(file, cache, counted) {
    const url = urlOf(file.name + (unpacks ? ".gz" : ""));
    let response = cache ? await cache.match(url) : null;
    const fromCache = response != null;
    if (!fromCache) {
      response = await fetch(url);
      if (!response.ok) throw new Error(file.name + ": the server answers " + response.status);
    }
    let stream = response.clone().body.pipeThrough(new TransformStream({
      transform: function (chunk, out) {
        if (!fromCache) counted(chunk.length);
        out.enqueue(chunk);
      },
    }));
    if (unpacks) stream = stream.pipeThrough(new DecompressionStream("gzip"));
    let compiled = null;
    if (/\.wasm$/.test(file.name) && WebAssembly.compileStreaming) {
      const both = stream.tee();
      stream = both[1];
      compiled = WebAssembly.compileStreaming(
          new Response(both[0], { headers: { "Content-Type": "application/wasm" } }));
      compiled.catch(function () {});  // the check below says what went wrong
    }
    const bytes = await new Response(stream).arrayBuffer();
    const hash = await sha256(bytes);
    if (bytes.byteLength !== file.size || (hash !== null && hash !== file.sha256)) {
      throw new Error(file.name + " is another build's");
    }
    if (fromCache) window.scrollRunnerLoad.fromCache += 1;
    return { bytes: bytes, compiled: compiled, response: fromCache ? null : response, url: url };
  }

  // Keeps this build whole for offline play: its files, its page, and the
  // word that it is the current one; then older builds go.
  async function keepBuild(cache, fetched) {
    for (const file of fetched) {
      if (file.response) await cache.put(file.url, file.response);
    }
    for (const name of listing.extras) {
      if (!(await cache.match(urlOf(name)))) {
        const response = await fetch(urlOf(name));
        if (response.ok) await cache.put(urlOf(name), response);
      }
    }
    const pages = await caches.open(PAGES);
    if (!(await pages.match("page?b=" + build))) {
      const response = await fetch(location.pathname, { cache: "no-cache" });
      const html = await response.clone().text();
      if (!response.ok || html.indexOf('data-build="' + build + '"') < 0) return;  // kept next visit
      await pages.put("page?b=" + build, response);
    }
    await pages.put("current", new Response(build));
    for (const key of await pages.keys()) {
      const name = new URL(key.url).pathname.split("/").pop();
      const other = new URL(key.url).searchParams.get("b");
      if (name === "page" && other !== build) await pages.delete(key);
    }
    for (const name of await caches.keys()) {
      if (name.startsWith(FILES_CACHE) && name !== FILES_CACHE + build) await caches.delete(name);
    }
    window.scrollRunnerLoad.kept = true;
  }

  async function load() {
    if (kept && navigator.serviceWorker) {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.error("scroll-runner: no offline play:", error.message);
      });
    }
    const cache = kept ? await caches.open(FILES_CACHE + build) : null;
    const total = listing.files.reduce(function (sum, file) {
      return sum + (unpacks ? file.packedSize : file.size);
    }, 0);
    let done = 0;
    const fetched = await Promise.all(listing.files.map(function (file) {
      return fetchChecked(file, cache, function (count) {
        done += count;
        window.scrollRunnerLoad.bytes = done;
        const waiting = listing.files.find(function (f) { return !f.arrived; }) || file;
        showProgress(waiting.what, done, total);
      }).then(function (result) {
        file.arrived = true;
        return result;
      });
    }));
    const byName = {};
    listing.files.forEach(function (file, i) { byName[file.name] = fetched[i]; });
    window.scrollRunnerStatus("Starting the game…");

    Module.locateFile = function (path) { return urlOf(path); };
    Module.getPreloadedPackage = function () { return byName["game.data"].bytes; };
    Module.instantiateWasm = function (imports, receive) {
      const game = byName["game.wasm"];
      (game.compiled || WebAssembly.compile(game.bytes)).then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }).catch(function (error) {
        window.scrollRunnerStatus("The game cannot start: " + error.message);
      });
      return {};
    };
    Module.onRuntimeInitialized = function () { window.scrollRunnerStatus(""); };
    const script = document.createElement("script");
    script.textContent = new TextDecoder().decode(byName["game.js"].bytes);
    document.body.appendChild(script);
    window.scrollRunnerLoad.ready = performance.now();
    if (cache) {
      keepBuild(cache, fetched).catch(function (error) {
        console.error("scroll-runner: the build is not kept for offline play:", error.message);
      });
    }
  }

  load().catch(function (error) {
    // The server has a newer build than this page: one fresh look at the
    // page gets that build whole.
    const again = "scroll-runner-reloaded-" + build;
    if (/another build/.test(error.message) && !sessionStorage.getItem(again)) {
      sessionStorage.setItem(again, "1");
      location.reload();
      return;
    }
    window.scrollRunnerStatus("The game cannot load: " + error.message);
  });
})();
