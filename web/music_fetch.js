// The tunes, fetched by the page only once the game's first picture shows
// (emcc --pre-js): the page's first download holds none of them, and each
// plays as soon as its bytes are there. They are the files a desktop plays,
// beside the page in music/; each goes into the page's files at
// /music/NAME.wav, where the kit looks, and its name into `arrived`, which
// the kit takes from (src/kit/sdl/browser_page.cpp).
Module.scrollRunnerMusic = (function () {
  const self = {
    fetched: [],  // names in the page's files, in the order they came
    arrived: [],  // names the kit has not taken yet
  };
  let started = false;

  // One at a time, in the order asked (the title's first), so that the
  // first tune needed is not slowed by the others.
  self.fetchTunes = function (names) {
    if (started) {
      // The game started again (after watching a dropped record): what
      // came already is offered again, what is on its way comes later.
      self.arrived = self.fetched.slice();
      return;
    }
    started = true;
    FS.mkdirTree("/music");
    let chain = Promise.resolve();
    for (const name of names) {
      chain = chain.then(function () {
        return fetch("music/" + name + ".wav").then(function (response) {
          if (!response.ok) throw new Error(response.status + " " + response.statusText);
          return response.arrayBuffer();
        }).then(function (bytes) {
          FS.writeFile("/music/" + name + ".wav", new Uint8Array(bytes));
          self.fetched.push(name);
          self.arrived.push(name);
        }).catch(function (error) {
          console.error("scroll-runner: the tune " + name + " did not come:", error.message || error);
        });
      });
    }
  };
  return self;
})();
