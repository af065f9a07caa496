// Where the picture and the touch controls go in the safe area (#frame).
// Without touch the game's window, the canvas, is the whole area. With the
// touch controls shown, they take the room the picture leaves: in landscape
// a column at each side (left and right under the left thumb, jump under the
// right), in portrait the part below the picture (left and right on the
// left half, jump on the right half); a strip at the top of them holds back,
// pause and fullscreen. Every button is at least 12 mm on each side, and the
// buttons meet without gaps. The kit then scales its 640 x 480 picture into
// the canvas by the player's choice, whole factors or fitted.
(function () {
  "use strict";
  const MM = 96 / 25.4;           // CSS pixels in a millimetre
  const BUTTON = Math.ceil(14 * MM);  // the least side of a button, with room to spare over 12 mm
  const frame = document.getElementById("frame");
  const canvas = document.getElementById("canvas");

  function place(id, x, y, width, height) {
    const element = document.getElementById(id);
    if (!element) return;
    element.style.left = Math.round(x) + "px";
    element.style.top = Math.round(y) + "px";
    element.style.width = Math.round(x + width) - Math.round(x) + "px";
    element.style.height = Math.round(y + height) - Math.round(y) + "px";
  }

  // The strip's buttons side by side in [x, x + width): back, fullscreen, pause.
  function placeStrip(ids, x, y, width, height) {
    const present = ids.filter(function (id) { return document.getElementById(id); });
    present.forEach(function (id, i) {
      const button = document.getElementById(id);
      place(id, x + width * i / present.length, y, width / present.length, height);
      // A narrow button keeps its sign alone.
      if (button.dataset.label) {
        button.textContent = width / present.length >= 96 ? button.dataset.label : button.dataset.short;
      }
    });
  }

  function layout() {
    const width = frame.clientWidth;
    const height = frame.clientHeight;
    const touch = window.scrollRunnerTouch;
    let picture = { x: 0, y: 0, width: width, height: height };
    if (touch && touch.shown) {
      if (width >= height) {
        // Two buttons side by side in the left column.
        const side = Math.floor(Math.max((width - height * 4 / 3) / 2, 2 * BUTTON));
        const strip = Math.round(Math.max(BUTTON, Math.min(height * 0.2, 72)));
        picture = { x: side, y: 0, width: width - 2 * side, height: height };
        place("touch-back", 0, 0, side, strip);
        place("touch-left", 0, strip, side / 2, height - strip);
        place("touch-right", side / 2, strip, side / 2, height - strip);
        placeStrip(["touch-fullscreen", "touch-pause"], width - side, 0, side, strip);
        place("touch-jump", width - side, strip, side, height - strip);
      } else {
        const strip = BUTTON;
        const pictureHeight = Math.floor(Math.min(width * 3 / 4, height - strip - 2 * BUTTON));
        const top = pictureHeight;
        const rest = height - top - strip;
        picture = { x: 0, y: 0, width: width, height: pictureHeight };
        placeStrip(["touch-back", "touch-fullscreen", "touch-pause"], 0, top, width, strip);
        place("touch-left", 0, top + strip, width / 4, rest);
        place("touch-right", width / 4, top + strip, width / 4, rest);
        place("touch-jump", width / 2, top + strip, width / 2, rest);
      }
    }
    const style = canvas.style;
    const wanted = [picture.x + "px", picture.y + "px", picture.width + "px", picture.height + "px"];
    if ([style.left, style.top, style.width, style.height].join() === wanted.join()) return;
    [style.left, style.top, style.width, style.height] = wanted;
    window.scrollRunnerLayout.picture = picture;
    // SDL takes the canvas's new size from a resize of the window.
    window.dispatchEvent(new Event("resize"));
  }

  window.scrollRunnerLayout = layout;
  window.addEventListener("resize", function (event) { if (event.isTrusted) layout(); });
  window.addEventListener("orientationchange", layout);
  document.addEventListener("fullscreenchange", layout);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", layout);
  layout();
})();
