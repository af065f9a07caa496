// Touch controls: buttons for the thumbs that hold the game's own actions
// (left, right, jump, ...), whatever keys the player has bound to them, so
// that a round played by touch is recorded and replays as any other.
// Several fingers count at once (hold right, tap jump), and a thumb slid
// from one button to the next lets go of the first.
//
// On the picture a tap on a menu entry chooses it (the highlight moves
// there and confirm goes, as from the keyboard), and elsewhere goes on from
// GAME OVER and GAME CLEAR; a swipe up or down moves the highlight.
// The controls show at the first touch, which does nothing else, and hide
// again when a key or a pad is used; the page's layout (page_layout.js) makes room for them.
(function () {
  "use strict";
  const ACTIONS = {  // each button's action, numbered as the game numbers them
    left: 0, right: 1, up: 2, down: 3, jump: 4, choose: 5, back: 6, pause: 8,
  };
  const SWIPE = 24;  // CSS pixels a finger moves on the picture to be a swipe, not a tap
  const controls = document.getElementById("touch");
  const canvas = document.getElementById("canvas");
  const held = {};      // button name -> fingers on it
  const fingers = {};   // pointer id -> the button it holds, or a tap on the picture
  // pending: the action changes the game takes at its next pass, in order.
  const self = { shown: false, sent: [], pending: [] };
  window.scrollRunnerTouch = self;

  function send(name, down) {
    self.sent.push({ name: name, down: down, at: performance.now() });
    if (self.sent.length > 256) self.sent.shift();
    self.pending.push(ACTIONS[name] * 2 + (down ? 1 : 0));
  }
  function tap(name) {
    send(name, true);
    send(name, false);
  }

  function hold(name, on) {
    const before = held[name] || 0;
    held[name] = Math.max(0, before + (on ? 1 : -1));
    const button = document.getElementById("touch-" + name);
    if (button) button.classList.toggle("held", held[name] > 0);
    if (before === 0 && held[name] > 0) send(name, true);
    if (before > 0 && held[name] === 0) send(name, false);
  }

  function show(on) {
    if (self.shown === on) return;
    self.shown = on;
    controls.classList.toggle("shown", on);
    document.getElementById("bar").classList.toggle("hidden", on);
    if (!on) {
      for (const id of Object.keys(fingers)) release(id);
    }
    if (window.scrollRunnerLayout) window.scrollRunnerLayout();
  }

  // The buttons that a sliding thumb moves between; the others keep the
  // finger that pressed them.
  const SLIDING = ["left", "right", "jump"];

  function buttonAt(x, y) {
    const element = document.elementFromPoint(x, y);
    return element && element.dataset && element.dataset.key ? element.dataset.key : null;
  }

  function release(id) {
    const finger = fingers[id];
    delete fingers[id];
    if (finger && finger.button && finger.button in ACTIONS) hold(finger.button, false);
  }

  function fullscreenAvailable() {
    return typeof document.documentElement.requestFullscreen === "function" &&
           document.fullscreenEnabled !== false;
  }
  if (!fullscreenAvailable()) document.getElementById("touch-fullscreen").remove();

  function onDown(event) {
    if (event.pointerType !== "touch" && event.pointerType !== "pen") return;
    event.preventDefault();
    // The first touch only brings the controls: it presses nothing that was
    // not yet there to see.
    if (!self.shown) {
      show(true);
      return;
    }
    const name = buttonAt(event.clientX, event.clientY);
    if (name === "fullscreen") {
      // Asked at the finger's lift, which is what lets a page go fullscreen.
      fingers[event.pointerId] = { fullscreen: true };
      return;
    }
    if (name) {
      fingers[event.pointerId] = { button: name };
      hold(name, true);
    } else if (event.target === canvas) {
      fingers[event.pointerId] = { x: event.clientX, y: event.clientY, swiped: false };
    }
  }

  function onMove(event) {
    const finger = fingers[event.pointerId];
    if (!finger) return;
    event.preventDefault();
    if (finger.fullscreen) return;
    if (finger.button) {
      if (SLIDING.indexOf(finger.button) < 0) return;
      const now = buttonAt(event.clientX, event.clientY);
      if (now && now !== finger.button && SLIDING.indexOf(now) >= 0) {
        hold(finger.button, false);
        finger.button = now;
        hold(now, true);
      }
      return;
    }
    const dy = event.clientY - finger.y;
    if (Math.abs(dy) >= SWIPE) {  // one step of the highlight for each stretch of the swipe
      tap(dy > 0 ? "down" : "up");
      finger.y = event.clientY;
      finger.swiped = true;
    } else if (Math.abs(event.clientX - finger.x) >= SWIPE) {
      finger.swiped = true;
    }
  }

  function onUp(event) {
    const finger = fingers[event.pointerId];
    if (!finger) return;
    event.preventDefault();
    if (finger.button) {
      release(event.pointerId);
      return;
    }
    if (finger.fullscreen) {
      delete fingers[event.pointerId];
      if (event.type === "pointerup") pressFullscreenKey();
      return;
    }
    delete fingers[event.pointerId];
    if (!finger.swiped && event.type === "pointerup") tapPicture(event.clientX, event.clientY);
  }

  // The menu entry under a point of the page, by where the game drew the
  // entries of the picture shown: its place in the list, and the lit one's.
  function entryAt(clientX, clientY) {
    const game = Module.scrollRunner;
    const place = game && game.picturePlace;
    const entries = game ? game.entries : [];
    if (!place || entries.length === 0) return null;
    const box = canvas.getBoundingClientRect();
    const x = ((clientX - box.left) * canvas.width / box.width - place.x) * 640 / place.width;
    const y = ((clientY - box.top) * canvas.height / box.height - place.y) * 480 / place.height;
    let left = 640, right = 0, best = -1, bestDistance = Infinity;
    entries.forEach(function (entry, i) {
      left = Math.min(left, entry.x);
      right = Math.max(right, entry.x + entry.width);
      const distance = Math.abs(y - (entry.y + entry.height / 2));
      if (distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    });
    // A row is its label's line and half the gap to the next; the marker
    // and a value beside the label belong to it too.
    const inRow = bestDistance <= 18 && x >= left - 32 && x <= Math.max(right + 32, 600);
    return {
      entries: entries.length,
      tapped: inRow ? best : -1,
      lit: entries.findIndex(function (entry) { return entry.lit; }),
    };
  }

  // Presses waiting for their pass: the game takes one press of a key per
  // pass, so each goes a pass after the one before it.
  const queue = [];
  let queuedAt = -1;
  function sendQueued() {
    const frames = Module.scrollRunner ? Module.scrollRunner.frames : 0;
    if (queue.length > 0 && frames >= queuedAt + 2) {
      tap(queue.shift());
      queuedAt = frames;
    }
    if (queue.length > 0) requestAnimationFrame(sendQueued);
  }
  function pressInTurn(names) {
    const idle = queue.length === 0;
    queue.push.apply(queue, names);
    if (idle) sendQueued();
  }

  // A tap on the picture: on a menu entry it moves the highlight there and
  // chooses it; where no menu is (GAME OVER, GAME CLEAR, play) it goes on.
  function tapPicture(clientX, clientY) {
    const spot = entryAt(clientX, clientY);
    self.lastTap = spot;
    if (spot === null) return pressInTurn(["choose"]);
    if (spot.tapped < 0) return;
    const steps = spot.lit < 0 ? 0 : spot.tapped - spot.lit;
    const moves = [];
    for (let i = 0; i < Math.abs(steps); ++i) moves.push(steps > 0 ? "down" : "up");
    pressInTurn(moves.concat(["choose"]));
  }

  const options = { passive: false, capture: true };
  window.addEventListener("pointerdown", onDown, options);
  window.addEventListener("pointermove", onMove, options);
  window.addEventListener("pointerup", onUp, options);
  window.addEventListener("pointercancel", onUp, options);
  // No double-tap zoom, scrolling or magnifier from a touch anywhere.
  for (const type of ["touchstart", "touchmove", "touchend"]) {
    window.addEventListener(type, function (event) {
      if (event.cancelable) event.preventDefault();
    }, options);
  }

  // A real key or a pad's button: the player has put the touch aside.
  window.addEventListener("keydown", function (event) {
    if (event.isTrusted) show(false);
  }, true);
  function padUsed() {
    for (const pad of (navigator.getGamepads ? navigator.getGamepads() : [])) {
      if (pad && pad.buttons.some(function (b) { return b.pressed; })) return true;
    }
    return false;
  }
  setInterval(function () { if (self.shown && padUsed()) show(false); }, 250);
  self.show = show;
})();
