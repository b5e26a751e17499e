// The page: the command box, what happened, the picture, the session and
// the lessons, wired to the explorer, which runs in a thread of its own
// (explorer_client.js). Every fact shown comes from an answer of the
// explorer (web/page_answer.h); this only lays answers out, in order.
import { ExplorerClient } from "page/explorer_client.js";
import { drawPicture } from "page/drawing.js";
import { Player, drawFrame } from "page/player.js";
import { SessionList } from "page/session_list.js";
import { Session, lineNotKept } from "page/session.js";
import { AddressWriter, readCompare, readMode, sessionPart, splitLines, withCompare, withMode } from "page/address.js";
import { wireTakeaway } from "page/takeaway.js";
import { wireCommandButtons } from "page/command_buttons.js";
import { drawCost } from "page/cost_chart.js";
import { wireSlotKeys } from "page/slot_keys.js";
import { Lessons } from "page/lessons.js";
import { wirePractice } from "page/practice.js";
import { Tabs, wireCostChart, wireHelp, wirePresentation, wireSessionPanel } from "page/layout.js";
import { besideEachOther, counted, drawStandard } from "page/standard_drawing.js";

const WALK_STEP_MS = 450;
const OUTPUT_LINES_SHOWN = 400;

const byId = (id) => document.getElementById(id);

function reducedMotion() {
  return window.matchMedia("(prefers-reduced-motion: reduce)").matches;
}

function paragraphs(lines, tag = "p") {
  return lines.map((line) => {
    const element = document.createElement(tag);
    element.textContent = line;
    return element;
  });
}

// Disables a button; when it has the focus, the focus goes to `fallback`
// first, so that it never falls to the page's body.
function setDisabled(button, disabled, fallback) {
  if (disabled && document.activeElement === button && fallback) {
    fallback.focus();
  }
  button.disabled = disabled;
}

// The message for line `number` of a paste of `count` lines, refused for
// `error`: the terminal's words, after the line's number in the paste.
function pasteRefusal(number, count, error) {
  const rest = count - number;
  const notRun = rest === 0 ? "" : ` The ${rest === 1 ? "line" : `${counted(rest)} lines`} after it did not run.`;
  return `line ${counted(number)} of the paste: ${error}${notRun}`;
}

// What a paste did, said once at its end: "ran 1,998 lines; line 1,999
// refused: ...", or the lines run and what the last one did.
function pasteSummary({ ran, refused }, announcement) {
  const lines = `ran ${counted(ran)} ${ran === 1 ? "line" : "lines"}`;
  if (refused) {
    return `${lines}; line ${counted(refused.number)} refused: ${refused.error}`;
  }
  return announcement === "" ? lines : `${lines}; the last: ${announcement}`;
}

class Page {
  constructor() {
    this.input = byId("command");
    this.client = new ExplorerClient((progress) => this.showProgress(progress));
    this.session = null;
    this.constants = null;
    // Lines typed, for Up and Down, and where Up and Down have got to.
    this.typed = [];
    this.recall = 0;
    this.walk = null;
    this.player = null;
    // The line's answer shown, and whether it was typed, to come back to
    // after its calls are played.
    this.line = null;
    // Whether the next change of the address is a new entry of the
    // browser's history (the tour started), so that Back comes back.
    this.pushAddress = false;
    this.address = new AddressWriter();
    // The stage of the tour last shown, to open the lessons' tab when a
    // tour or a lesson starts.
    this.stage = 0;
    // Whether the answer shown has the std::deque<int> beside ours.
    this.compareOn = false;
  }

  // Starts the explorer's thread, saying so until it is ready, then opens
  // the address's session.
  async start() {
    const ready = await this.client.start();
    const state = byId("explorer-state");
    state.textContent = "The explorer is ready";
    state.classList.add("visually-hidden");
    this.constants = ready.constants;
    this.session = new Session(
      this.client,
      ready.tour,
      (change) => this.show(change),
      (busy, answered) => {
        const main = document.querySelector("main");
        main.setAttribute("aria-busy", String(busy));
        main.dataset.answered = String(answered);
      },
    );
    this.player = new Player(byId("player"), {
      draw: (frame) => {
        byId("narration").replaceChildren(...paragraphs(frame.narration));
        drawFrame(byId("picture"), frame.picture, this.constants.slots);
        this.showStandard(frame.compare, frame.cost);
        this.cost = frame.cost;
        this.drawCost();
      },
      drawEnd: () => this.showLineEnd(),
    });
    this.list = new SessionList(byId("session-lines"), (count) => this.session.stepTo(count));
    byId("command-form").addEventListener("submit", (event) => {
      event.preventDefault();
      this.submit();
    });
    this.input.addEventListener("keydown", (event) => this.recallKey(event));
    this.input.addEventListener("paste", (event) => this.paste(event));
    byId("step-back").addEventListener("click", () => this.session.stepTo(this.session.shown - 1));
    byId("step-forward").addEventListener("click", () => this.session.stepTo(this.session.shown + 1));
    byId("new-session").addEventListener("click", () => this.session.clear());
    byId("progress-cancel").addEventListener("click", () => this.cancel());
    byId("compare-toggle").addEventListener("click", () =>
      this.runTyped(this.compareOn ? "compare off" : "compare on"),
    );
    wireTakeaway(
      this.session,
      (use) => this.withDrawingTakenAway(use),
      () => this.pageFragment(),
    );
    wireCommandButtons((line) => this.runTyped(line), { session: this.session, client: this.client });
    wireSlotKeys(byId("picture"));
    this.practice = wirePractice(this.session, (line) => this.runTyped(line));
    this.lessons = new Lessons(this.session, (push) => {
      this.pushAddress = push;
    });
    this.lessons.wire();
    this.lessons.show(0);
    this.tabs = new Tabs(document.querySelector('[role="tablist"]'), () => this.writeAddress());
    wireHelp();
    wireSessionPanel();
    wireCostChart(() => this.drawCost());
    wirePresentation((by) => this.stepShown(by));
    document.addEventListener("keydown", (event) => {
      if (event.key === "Escape" && this.walk) {
        this.walk.finish();
      }
      if (event.key === "Escape" && this.player.timer) {
        this.player.end();
      }
    });
    window.addEventListener("hashchange", () => this.followAddress());
    window.addEventListener("popstate", () => this.followAddress());
    // The box takes lines while the address's session is replayed: they
    // run after it.
    this.input.disabled = false;
    this.input.focus();
    this.followMode(window.location.hash);
    const opened = this.address.opened();
    // The line running is kept with the session's own fragment.
    const notKept = lineNotKept(sessionPart(opened));
    await this.session.restore(opened);
    await this.followCompare(opened);
    if (notKept !== "") {
      const message = byId("command-message");
      message.textContent = message.textContent === "" ? notKept : `${message.textContent} ${notKept}`;
      this.announce(message.textContent);
    }
  }

  // The session the address holds, unless it is the one shown already,
  // and the mode it names.
  async followAddress() {
    const hash = window.location.hash;
    this.address.followed(hash);
    this.followMode(hash);
    if (sessionPart(hash) !== this.session.fragment()) {
      await this.session.restore(hash);
    }
    await this.followCompare(hash);
  }

  // The comparison an address asks for, when the lines it opened leave it
  // otherwise: a hand-made link, as the page writes `&compare=on` only
  // while its lines have it on. The line that turns it so runs after them,
  // as the control would run it, when the lines are shown to their last;
  // a link stepped back along its lines, or touring, shows what its lines
  // do, and says that the part was left out.
  async followCompare(hash) {
    const asked = readCompare(hash);
    if (asked === null || (asked === "on") === this.compareOn) {
      return;
    }
    const { lines, shown, stage } = this.session;
    if (stage === 0 && shown === lines.length) {
      await this.session.run(`compare ${asked}`);
      return;
    }
    const message = byId("command-message");
    const where = stage > 0 ? "the stage shown" : `line ${shown} of its ${lines.length}`;
    const note = `Part of this link was left out: compare=${asked} does not hold at ${where}, which the link opens as its lines leave it; turn it ${asked} with Beside std::deque`;
    message.textContent = message.textContent === "" ? note : `${message.textContent} ${note}`;
    this.announce(message.textContent);
  }

  // The mode an address names, or its default (address.js); a mode that
  // is not one is told as a part of the link left out.
  followMode(hash) {
    const mode = readMode(hash);
    if (mode !== this.tabs.mode) {
      this.tabs.select(mode, { quiet: true });
    }
  }

  // Left and Right of the presentation view: a line's calls when it has
  // some, otherwise the tour's stages.
  stepShown(by) {
    if (this.player.frames.length > 0) {
      this.player.step(by);
      return;
    }
    const button = byId(by < 0 ? "tour-previous" : "tour-next");
    if (this.session.stage > 0 && !button.disabled) {
      button.click();
    }
  }

  // The cost chart is drawn while it is shown.
  drawCost() {
    if (this.cost && !byId("cost").hidden) {
      drawCost(this.cost);
    }
  }

  // The line in the box: the box is cleared at once, so that the next line
  // can be typed while it waits for the lines before it, and a line refused
  // comes back to the box when nothing was typed there since.
  async submit() {
    const line = this.input.value;
    this.input.value = "";
    const change = await this.runTyped(line);
    const refused = change && (change.refused !== undefined || (change.answer.error ?? "") !== "");
    if (refused && this.input.value === "") {
      this.input.value = line;
    }
  }

  runTyped(line) {
    // A line typed while another plays: the playing line's end at once,
    // then the new line.
    if (this.player.timer) {
      this.player.end();
    }
    if (line.trim() !== "") {
      this.typed.push(line);
    }
    this.recall = this.typed.length;
    return this.session.run(line);
  }

  // A script pasted into the box runs as one request of the explorer, as
  // fast as the same lines from a link, with progress and Cancel when it
  // takes a while. A line refused changes nothing, as a typed one does, and
  // stops the paste: it comes back to the box, and the message names it by
  // its line of the paste and says how many lines after it were not run.
  // The lines before it ran, each a line of the session that Step back
  // undoes. The paste is said once, at its end.
  async paste(event) {
    const text = event.clipboardData.getData("text");
    const lines = splitLines(text);
    if (lines.length < 2) {
      return;
    }
    event.preventDefault();
    const pasted = lines.filter((each, at) => each !== "" || at < lines.length - 1);
    for (const line of pasted) {
      if (line.trim() !== "") {
        this.typed.push(line);
      }
    }
    this.recall = this.typed.length;
    this.progressLabel = "Running the pasted lines";
    const change = await this.session.runScript(pasted);
    const refused = change?.script?.refused;
    if (refused && this.input.value === "") {
      this.input.value = pasted[refused.number - 1];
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

  showProgress({ done, total }) {
    const panel = byId("progress");
    panel.hidden = false;
    const bar = byId("progress-bar");
    bar.max = total;
    bar.value = done;
    byId("progress-text").textContent =
      `${this.progressLabel ?? "Running the session's lines"}: ${counted(done)} of ${counted(total)}`;
  }

  hideProgress() {
    if (document.activeElement === byId("progress-cancel")) {
      this.input.focus();
    }
    byId("progress").hidden = true;
    this.progressLabel = null;
  }

  // Ends a long run of lines; the session goes back to what it was before.
  cancel() {
    this.hideProgress();
    return this.session.cancel();
  }

  announce(text) {
    byId("announcement").textContent = text;
  }

  // Shows a change of the session: a refusal, or an answer with the
  // session as it now stands.
  show(change) {
    this.hideProgress();
    this.practice.sessionChanged(change);
    if (change.refused !== undefined) {
      this.refuse(change.refused);
      return;
    }
    const { answer } = change;
    if (change.typed && answer.error !== "") {
      this.refuse(answer.error);
      return;
    }
    byId("command-message").textContent = this.messageFor(change);
    if (change.script?.refused) {
      this.input.setAttribute("aria-invalid", "true");
    } else {
      this.input.removeAttribute("aria-invalid");
    }
    if (change.typed && !answer.command) {
      return;
    }
    this.showFailures(change.failures || []);
    this.showAnswer(answer, { typed: Boolean(change.typed) });
    this.showSession();
    this.announce(
      change.refusedLink || change.leftOut?.length > 0
        ? byId("command-message").textContent
        : this.announcementFor(change),
    );
  }

  // The message beside the box: why a link, or part of it, was not
  // opened, or the line that stopped a paste.
  messageFor(change) {
    if (change.refusedLink) {
      return `This link cannot be opened: ${change.refusedLink}`;
    }
    if (change.leftOut?.length > 0) {
      return `Part of this link was left out: ${change.leftOut.join("; ")}`;
    }
    const refused = change.script?.refused;
    return refused ? pasteRefusal(refused.number, change.script.count, refused.error) : "";
  }

  announcementFor(change) {
    if (change.cancelled) {
      return "Cancelled: the session is as it was";
    }
    if (change.script) {
      return pasteSummary(change.script, change.answer.announcement);
    }
    if (this.session.stage > 0) {
      return this.session.tour.stages[this.session.stage - 1].title;
    }
    if (change.stepped) {
      const { lines, shown } = this.session;
      return shown === 0
        ? "Showing the queue before line 1"
        : `Showing the queue after line ${shown}: ${lines[shown - 1]}`;
    }
    if (change.failures && change.failures.length > 0) {
      const count = change.failures.length;
      return count === 1 ? "1 line of the link was left out" : `${count} lines of the link were left out`;
    }
    return change.answer.announcement;
  }

  // A refused line: its message, said once as an alert, and nothing left
  // of the line before it. A line of a paste is named by its number in it.
  refuse(text) {
    this.stopWalk();
    this.player.clear();
    this.announce("");
    byId("command-message").textContent = text;
    this.input.setAttribute("aria-invalid", "true");
    byId("narration").replaceChildren();
    this.showOutput([]);
    byId("locate").hidden = true;
  }

  showFailures(failures) {
    const section = byId("link-failures");
    section.hidden = failures.length === 0;
    byId("link-failures-list").replaceChildren(
      ...paragraphs(
        failures.map(({ number, error }) => `line ${number}: ${error}`),
        "li",
      ),
    );
  }

  showAnswer(answer, { typed }) {
    this.stopWalk();
    this.line = { answer, typed };
    this.compareOn = Boolean(answer.compare?.on);
    byId("compare-toggle").setAttribute("aria-pressed", String(this.compareOn));
    this.showOutput(answer.output);
    const section = byId("locate");
    section.hidden = answer.walk.lines.length === 0;
    byId("locate-lines").replaceChildren(...paragraphs(answer.walk.lines, "li"));
    if (!this.player.load(answer, { typed })) {
      this.showLineEnd();
    }
  }

  // What the whole line did, and the queue after it.
  showLineEnd() {
    const { answer, typed } = this.line;
    byId("narration").replaceChildren(...paragraphs(answer.narration));
    this.draw(answer, { typed });
    this.showStandard(answer.compare, answer.cost);
    this.cost = answer.cost;
    this.drawCost();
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

  // The picture; after locate, the walk of operator[] step by step, each
  // step drawn as the frame's data-walk-step, unless motion is reduced or
  // Escape skips it.
  draw(answer, { typed }) {
    const frame = byId("picture");
    const view = { walk: answer.walk, reached: 0, showReleased: typed };
    const steps = answer.walk.lines.length === 0 ? 0 : answer.walk.stepped_over.length + 1;
    const drawStep = (reached) => {
      frame.dataset.walkStep = String(reached);
      frame.dataset.walk = reached >= steps ? "done" : "walking";
      const current = drawPicture(frame, answer.picture, this.constants.slots, { ...view, reached });
      if (current && steps > 0 && typed) {
        current.scrollIntoView({ block: "nearest", behavior: reducedMotion() ? "auto" : "smooth" });
      }
    };
    if (steps === 0 || reducedMotion() || !typed) {
      drawStep(steps);
      this.fadeReleased(frame);
      return;
    }
    let reached = 1;
    drawStep(reached);
    const timer = window.setInterval(() => {
      reached += 1;
      drawStep(reached);
      if (reached >= steps) {
        this.stopWalk();
      }
    }, WALK_STEP_MS);
    this.walk = {
      timer,
      finish: () => {
        this.stopWalk();
        drawStep(steps);
      },
    };
    this.fadeReleased(frame);
  }

  // The std::deque<int> beside ours, with its facts, while the comparison
  // is on; nothing of it otherwise. After locate, its block that holds the
  // position located is marked.
  showStandard(compare, cost) {
    const on = Boolean(compare?.on);
    byId("standard").hidden = !on;
    if (!on) {
      byId("standard-drawing").replaceChildren();
      byId("standard-facts").replaceChildren();
      return;
    }
    drawStandard(byId("standard-drawing"), compare, cost.located ? cost.located_position : null);
    byId("standard-facts").replaceChildren(...paragraphs(compare.facts, "li"));
  }

  // use(svg) for the drawing to take away: ours, with the std::deque<int>
  // beside it while the comparison is shown, as one drawing, made out of
  // sight for as long as `use` takes.
  withDrawingTakenAway(use) {
    return this.withOursTakenAway((ours) => {
      const theirs = byId("standard-drawing").querySelector("svg");
      if (byId("standard").hidden || !theirs) {
        return use(ours);
      }
      const holder = document.createElement("div");
      holder.hidden = true;
      byId("picture").after(holder);
      holder.append(besideEachOther(ours, theirs));
      try {
        return use(holder.firstChild);
      } finally {
        holder.remove();
      }
    });
  }

  // use(svg) for our drawing to take away: the one shown, but that the
  // blocks a line of many calls released are left out of the picture of
  // its end, each having left in a frame of its own. That picture is drawn
  // again without them, out of sight, for as long as `use` takes.
  withOursTakenAway(use) {
    const shown = byId("picture").querySelector("svg");
    const atEnd = this.player.frames.length > 0 && this.player.at >= this.player.frames.length;
    if (!atEnd || !shown.querySelector(".block.released")) {
      return use(shown);
    }
    const { answer } = this.line;
    const copy = document.createElement("div");
    copy.hidden = true;
    byId("picture").after(copy);
    drawPicture(copy, answer.picture, this.constants.slots, {
      walk: answer.walk,
      reached: answer.walk.stepped_over.length + 1,
      showReleased: false,
    });
    try {
      return use(copy.querySelector("svg"));
    } finally {
      copy.remove();
    }
  }

  // A released block is drawn as it leaves, then goes.
  fadeReleased(frame) {
    for (const row of frame.querySelectorAll(".block.released")) {
      row.addEventListener("animationend", () => row.remove());
    }
  }

  stopWalk() {
    if (this.walk) {
      window.clearInterval(this.walk.timer);
      this.walk = null;
    }
  }

  // The lines run, the one the queue shows marked, the buttons, and the
  // address to match.
  showSession() {
    const { lines, shown, stage } = this.session;
    this.list.show(lines, shown);
    setDisabled(byId("step-back"), shown === 0, byId("step-forward"));
    setDisabled(byId("step-forward"), shown >= lines.length, byId("step-back"));
    if (byId("step-back").disabled && byId("step-forward").disabled && document.activeElement?.disabled) {
      this.input.focus();
    }
    this.lessons.show(stage, this.line?.answer.transcript);
    // A tour or a lesson that the learner starts shows its tab; one that a
    // link opens shows the link's mode.
    if (stage > 0 && this.stage === 0 && this.pushAddress && this.tabs.mode !== "lessons") {
      this.tabs.select("lessons", { quiet: true });
    }
    this.stage = stage;
    document.querySelector("main").classList.toggle("touring", stage > 0);
    this.writeAddress();
  }

  // The address's fragment that reopens the page as shown: the session,
  // the comparison and the mode.
  pageFragment() {
    return withMode(withCompare(this.session.fragment(), this.compareOn), this.tabs.mode);
  }

  // The address to match the session, the comparison and the mode shown.
  writeAddress() {
    if (!this.session) {
      return;
    }
    this.address.write(this.pageFragment(), this.pushAddress);
    this.pushAddress = false;
  }
}

new Page().start().catch((error) => {
  byId("explorer-state").textContent = "The explorer could not start";
  byId("command-message").textContent = `The explorer could not start: ${error.message}`;
});
