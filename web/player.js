// Plays a line of many calls call by call: the frames of the explorer's
// answer (web/page_answer.h), each the real queue after one call with what
// that call did, drawn in turn at the pace of pacing.js, then the line's
// own picture. Play, pause, a step either way through every frame and the
// speed are the learner's; with reduced motion, or playing turned off, a
// line shows its end at once. Nothing is worked out here but which frame
// to draw.
import { drawPicture } from "page/drawing.js";
import { pace } from "page/pacing.js";

const NO_WALK = { lines: [], stepped_over: [], destination: 0 };

export class Player {
  // `draw(frame)` shows a frame; `drawEnd()` the line's end.
  constructor(panel, { draw, drawEnd }) {
    this.panel = panel;
    this.draw = draw;
    this.drawEnd = drawEnd;
    this.answer = null;
    // The frame shown, or frames.length for the line's end.
    this.at = 0;
    this.timer = null;
    // The frames a play still has to hold, and whether the one shown
    // ends a run of calls that the play passed over.
    this.stops = [];
    this.passing = false;
    this.controls = panel.querySelector("#player-controls");
    this.playButton = panel.querySelector("#player-play");
    this.previous = panel.querySelector("#player-previous");
    this.next = panel.querySelector("#player-next");
    this.speed = panel.querySelector("#player-speed");
    this.playing = panel.querySelector("#player-on");
    this.status = panel.querySelector("#player-status");
    this.playButton.addEventListener("click", () => (this.timer ? this.pause() : this.play()));
    this.previous.addEventListener("click", () => this.step(-1));
    this.next.addEventListener("click", () => this.step(1));
    this.speed.addEventListener("change", () => this.timer && this.play());
    this.playing.addEventListener("change", () => !this.playing.checked && this.timer && this.end());
    this.controls.addEventListener("keydown", (event) => this.key(event));
  }

  get frames() {
    return this.answer ? this.answer.frames : [];
  }

  // Takes a line's answer; a line typed plays from its first call when
  // playing is on and motion is not reduced. False for a line of one call.
  load(answer, { typed }) {
    this.stop();
    this.answer = answer.frames.length > 0 ? answer : null;
    this.controls.hidden = this.answer === null;
    this.at = this.frames.length;
    if (this.answer === null) {
      this.panel.dataset.frame = "none";
      return false;
    }
    const motion = !window.matchMedia("(prefers-reduced-motion: reduce)").matches;
    if (typed && motion && this.playing.checked) {
      this.play();
    } else {
      this.show();
    }
    return true;
  }

  clear() {
    this.load({ frames: [] }, { typed: false });
  }

  // Plays from the frame shown, or from the first after the end, holding
  // the frames that the speed holds, each for its time.
  play() {
    this.stop();
    const from = this.at >= this.frames.length ? 0 : this.at;
    this.stops = pace(this.frames, this.speed.value).filter((stop) => stop.frame >= from);
    this.advance();
  }

  advance() {
    const stop = this.stops.shift();
    if (!stop) {
      this.end();
      return;
    }
    this.at = stop.frame;
    this.timer = window.setTimeout(() => this.advance(), stop.ms);
    this.passing = this.frames[stop.frame].passed !== "" && !this.frames[stop.frame].news;
    this.show();
  }

  pause() {
    this.stop();
    this.show();
  }

  // The line's end at once.
  end() {
    this.stop();
    this.at = this.frames.length;
    this.show();
  }

  stop() {
    if (this.timer) {
      window.clearTimeout(this.timer);
      this.timer = null;
    }
    this.passing = false;
  }

  step(by) {
    this.stop();
    this.at = Math.max(0, Math.min(this.frames.length, this.at + by));
    this.show();
  }

  key(event) {
    const moves = { ArrowLeft: -1, ArrowRight: 1 };
    if (moves[event.key] !== undefined && event.target.tagName !== "SELECT") {
      event.preventDefault();
      this.step(moves[event.key]);
    } else if (event.key === "End") {
      event.preventDefault();
      this.end();
    }
  }

  // The number of the call a frame shows, counted from 1 across the line,
  // the calls skipped between its ends included.
  callNumber(index) {
    const half = this.frames.length / 2;
    return index + 1 + (index >= half ? this.answer.calls_skipped : 0);
  }

  show() {
    const count = this.frames.length;
    const total = count + this.answer.calls_skipped;
    const first = count / 2 + 1;
    const last = count / 2 + this.answer.calls_skipped;
    const notPlayed = first === last ? `call ${first} is not played` : `calls ${first} to ${last} are not played`;
    const skipped = this.answer.calls_skipped > 0 ? ` (${notPlayed})` : "";
    if (this.at < count) {
      const frame = this.frames[this.at];
      this.draw(frame);
      // A play that passed over calls to this one says how many, in the
      // explorer's words.
      const passed = this.passing ? `; ${frame.passed}` : "";
      this.status.textContent = `Call ${this.callNumber(this.at)} of ${total}: ${frame.call}${passed}${skipped}`;
    } else {
      this.drawEnd();
      this.status.textContent = `The line's end, after all ${total} calls${skipped}`;
    }
    this.panel.dataset.frame = this.at < count ? String(this.at) : "end";
    this.panel.dataset.playing = String(this.timer !== null);
    this.playButton.textContent = this.timer ? "Pause" : "Play";
    // A button disabled with the focus hands it to Play, not to the body.
    for (const [button, disabled] of [
      [this.previous, this.at === 0],
      [this.next, this.at >= count],
    ]) {
      if (disabled && document.activeElement === button) {
        this.playButton.focus();
      }
      button.disabled = disabled;
    }
  }
}

// Draws a frame's picture: the queue after its call, with the blocks that
// call released.
export function drawFrame(element, picture, slots) {
  drawPicture(element, picture, slots, { walk: NO_WALK, reached: 0, showReleased: true });
}
