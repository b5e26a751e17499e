"use strict";
// The page: the command box, what happened, the picture, the session and
// the tour, wired to the explorer in WebAssembly. Every fact shown comes
// from an answer of the explorer (see web/explore_page.cpp).

const LOCATE_STEP_MS = 450;
const OUTPUT_LINES_SHOWN = 400;
// The terminal's prompt, before a line of the tour in its narration.
const PROMPT = "deque> ";

const byId = (id) => document.getElementById(id);

function reducedMotion() {
  return window.matchMedia("(prefers-reduced-motion: reduce)").matches;
}

// The steps of the walk of operator[] to block `blockNo` as the picture
// shows them: each block drawn before it, and each run of blocks the
// picture leaves out as one step, at the last block of the run that the
// walk crosses. A walk over a hundred thousand blocks so takes as many
// steps as the picture has rows.
function walkSteps(queue, blockNo) {
  const steps = [];
  let previous = -1;
  for (const block of queue.blocks) {
    if (block.index >= blockNo) {
      break;
    }
    if (block.index > previous + 1) {
      steps.push(block.index - 1);
    }
    steps.push(block.index);
    previous = block.index;
  }
  if (blockNo > previous + 1) {
    steps.push(blockNo - 1);
  }
  return steps;
}

class Page {
  constructor(module) {
    this.module = module;
    this.session = new SessionHistory(module);
    // What the picture shows now, to fade out the blocks the next line releases.
    this.queue = null;
    // Lines typed, for Up and Down, and where Up and Down have got to.
    this.typed = [];
    this.recall = 0;
    this.walk = null;
    this.tour = { stages: [], at: -1, starts: [] };
    this.input = byId("command");
  }

  start() {
    byId("command-form").addEventListener("submit", (event) => {
      event.preventDefault();
      this.runTyped();
    });
    this.input.addEventListener("keydown", (event) => this.recallKey(event));
    byId("step-back").addEventListener("click", () => this.showFirst(this.session.shown - 1));
    byId("step-forward").addEventListener("click", () => this.showFirst(this.session.shown + 1));
    byId("new-session").addEventListener("click", () => {
      this.session.lines = [];
      this.showFirst(0);
    });
    this.readTour();
    byId("tour-start").addEventListener("click", () => this.startTour());
    byId("tour-previous").addEventListener("click", () => this.tourStage(this.tour.at - 1));
    byId("tour-next").addEventListener("click", () => this.tourStage(this.tour.at + 1));
    byId("tour-buttons").addEventListener("keydown", (event) => this.tourKey(event));
    window.addEventListener("hashchange", () => this.restoreFromAddress());
    this.restoreFromAddress({ always: true });
    this.input.disabled = false;
    this.input.focus();
  }

  // The session the address holds, unless it is the one shown already.
  restoreFromAddress({ always = false } = {}) {
    if (!always && window.location.hash === this.session.fragment()) {
      return;
    }
    const { lines, shown } = SessionHistory.fromFragment(window.location.hash);
    const answer = this.session.restore(lines, shown);
    this.show(answer, {});
  }

  runTyped() {
    const line = this.input.value;
    if (line.trim() !== "") {
      this.typed.push(line);
    }
    this.recall = this.typed.length;
    const answer = this.session.run(line);
    const message = byId("command-message");
    if (answer.error !== null) {
      message.textContent = answer.error;
      this.input.setAttribute("aria-invalid", "true");
      return;
    }
    message.textContent = "";
    this.input.removeAttribute("aria-invalid");
    this.input.value = "";
    if (answer.command) {
      this.show(answer, { animate: true });
    }
  }

  // Up and Down walk the lines typed, as a shell's history does.
  recallKey(event) {
    if (event.key !== "ArrowUp" && event.key !== "ArrowDown") {
      return;
    }
    event.preventDefault();
    this.recall = Math.max(0, Math.min(this.typed.length, this.recall + (event.key === "ArrowUp" ? -1 : 1)));
    this.input.value = this.typed[this.recall] || "";
  }

  // The queue after the first `count` lines of the session.
  showFirst(count) {
    this.show(this.session.showFirst(count), {});
  }

  // Shows an answer: what happened, what was printed, the locate lines,
  // the picture, and the session as it now stands.
  show(answer, { animate = false }) {
    this.stopWalk();
    const narration = byId("narration");
    narration.replaceChildren(...answer.narration.map((line) => {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      return paragraph;
    }));
    this.showOutput(answer.output);
    const released = animate && this.queue ? this.releasedBlocks(answer.released) : [];
    const view = { opened: animate ? answer.opened : [], released };
    this.queue = answer.queue;
    this.showLocate(answer, view);
    this.showSession();
  }

  showOutput(lines) {
    const output = byId("output");
    output.hidden = lines.length === 0;
    const shown = lines.slice(0, OUTPUT_LINES_SHOWN);
    if (lines.length > shown.length) {
      shown.push(`(${lines.length - shown.length} more lines not shown)`);
    }
    output.textContent = shown.join("\n");
  }

  // The blocks a line released, as the picture before it drew them, with
  // the end they left from.
  releasedBlocks(names) {
    const gone = new Set(names);
    const count = this.queue.nblocks;
    return this.queue.blocks.filter((block) => gone.has(block.name))
      .map((block) => ({ ...block, side: block.index < count / 2 ? "front" : "back" }));
  }

  // The locate lines, then the walk of operator[]: each block it steps
  // over marked in turn, then the slot.
  showLocate(answer, view) {
    const section = byId("locate");
    const list = byId("locate-lines");
    const frame = byId("picture");
    const located = answer.locate;
    section.hidden = located === null;
    if (located === null) {
      list.replaceChildren();
      drawQueue(frame, answer.queue, view);
      return;
    }
    list.replaceChildren(...located.lines.map((line) => {
      const item = document.createElement("li");
      item.textContent = line;
      return item;
    }));
    const finish = () => drawQueue(frame, answer.queue, { ...view, located, stepped: located.block_no });
    const steps = walkSteps(answer.queue, located.block_no);
    if (reducedMotion() || steps.length === 0) {
      finish();
      return;
    }
    let step = 0;
    drawQueue(frame, answer.queue, { ...view, located, stepped: steps[0] });
    this.walk = window.setInterval(() => {
      step += 1;
      if (step >= steps.length) {
        this.stopWalk();
        finish();
      } else {
        drawQueue(frame, answer.queue, { ...view, located, stepped: steps[step] });
      }
    }, LOCATE_STEP_MS);
  }

  stopWalk() {
    if (this.walk !== null) {
      window.clearInterval(this.walk);
      this.walk = null;
    }
  }

  // The lines run, the one the queue shows marked, and the address to match.
  showSession() {
    const { lines, shown } = this.session;
    const list = byId("session-lines");
    list.replaceChildren(...lines.map((line, index) => {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = line;
      button.setAttribute("aria-label", `Show the queue after line ${index + 1}: ${line}`);
      if (index + 1 === shown) {
        button.setAttribute("aria-current", "step");
      }
      item.classList.toggle("undone", index >= shown);
      button.addEventListener("click", () => this.showFirst(index + 1));
      item.append(button);
      return item;
    }));
    this.scrollToShown(list, shown);
    byId("step-back").disabled = shown === 0;
    byId("step-forward").disabled = shown >= lines.length;
    const fragment = this.session.fragment();
    if (window.location.hash !== fragment) {
      const address = window.location.href.replace(/#.*$/, "") + fragment;
      window.history.replaceState(null, "", fragment === "" ? window.location.pathname + window.location.search : address);
    }
  }

  // The tour's stages from the script built into the module; a script the
  // tour cannot split is told in place of the tour, and the rest of the
  // page works as ever.
  readTour() {
    try {
      this.tour.stages = tourStages(this.module.tourLines());
    } catch (error) {
      byId("tour-start").disabled = true;
      byId("tour-stage").hidden = false;
      byId("tour-stage-heading").textContent = "The tour cannot start";
      byId("tour-stage-story").textContent = error.message;
      byId("tour-stage-lines").hidden = true;
      byId("tour-stage-output").hidden = true;
    }
  }

  // Scrolls the list of lines, and only the list, so that the line the
  // queue shows is in sight: a tour's stage may be far down.
  scrollToShown(list, shown) {
    const item = list.children[shown - 1];
    if (!item) {
      return;
    }
    const top = item.getBoundingClientRect().top - list.getBoundingClientRect().top + list.scrollTop;
    if (top < list.scrollTop || top + item.offsetHeight > list.scrollTop + list.clientHeight) {
      list.scrollTop = top - (list.clientHeight - item.offsetHeight) / 2;
    }
  }

  startTour() {
    this.session.lines = [];
    this.tour.starts = [];
    let lines = 0;
    for (const stage of this.tour.stages) {
      this.tour.starts.push(lines);
      this.session.lines.push(...stage.commands);
      lines += stage.commands.length;
    }
    this.tour.ends = this.tour.starts.map((start, index) => start + this.tour.stages[index].commands.length);
    byId("tour-stage").hidden = false;
    this.tourStage(0);
  }

  // Shows the queue after the stage, with the stage's heading, lines and
  // what they print.
  tourStage(index) {
    if (index < 0 || index >= this.tour.stages.length) {
      return;
    }
    this.tour.at = index;
    const stage = this.tour.stages[index];
    // The lines before the stage run on a fresh queue, then the stage's
    // lines one by one, so that each one's output is its own.
    this.session.showFirst(this.tour.starts[index]);
    const output = [];
    const narration = [];
    let answer = null;
    for (const command of stage.commands) {
      answer = this.session.explorer.run(command);
      output.push(...answer.output);
      // What each line of the stage did, after the line, as a transcript
      // of the terminal tells it.
      if (answer.narration.length > 0) {
        narration.push(`${PROMPT}${command}`, ...answer.narration);
      }
    }
    this.session.shown = this.tour.ends[index];
    this.show({ ...answer, narration }, {});
    byId("tour-stage-heading").textContent = stage.heading;
    byId("tour-stage-story").textContent = stage.story;
    byId("tour-stage-lines").textContent = stage.commands.join("\n");
    byId("tour-stage-output").textContent = output.join("\n");
    byId("tour-previous").disabled = index === 0;
    byId("tour-next").disabled = index + 1 === this.tour.stages.length;
  }

  tourKey(event) {
    if (this.tour.at < 0 || (event.key !== "ArrowLeft" && event.key !== "ArrowRight")) {
      return;
    }
    event.preventDefault();
    this.tourStage(this.tour.at + (event.key === "ArrowRight" ? 1 : -1));
  }
}

createExplorerModule().then((module) => new Page(module).start()).catch((error) => {
  byId("command-message").textContent = `The explorer could not start: ${error.message}`;
});
