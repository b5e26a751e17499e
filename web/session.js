// The one session of the page: the lines run, how many of them the queue
// shows, and whether it is a lesson's, the report's tour or another. The
// lines are kept here alone: the explorer's thread keeps the queue shown,
// and is handed the lines a request needs.
// Typed lines, stepping back and forward, picked lines, the lessons and
// the address all go through it, one request after another, so that what
// is drawn is always what the address reopens. Each change hands the page what to show: the explorer's answer
// and the session as it now stands.
import { Cancelled } from "page/explorer_client.js";
import {
  MOST_ADDRESS_CHARACTERS,
  addressMark,
  lessonFragment,
  nextTask,
  readAddressInSteps,
  sessionFragment,
  sessionFragmentAfter,
  tourFragment,
  withoutMode,
} from "page/address.js";

export class Session {
  // `client` runs the lines (explorer_client.js); `tour` holds the report
  // tour's stages; `show` is called with every change, and `busy` with
  // whether any request is waiting or running and how many have been
  // answered.
  constructor(client, tour, show, busy) {
    this.client = client;
    this.report = tour;
    // The lesson toured: its stages, and its script, null for the report's
    // tour, which the address names by its stage alone.
    this.tour = tour;
    this.lesson = null;
    this.show = show;
    this.busy = busy;
    this.waiting = 0;
    this.answered = 0;
    this.lines = [];
    this.shown = 0;
    // The tour's stage shown, counted from 1, or 0 outside the tour.
    this.stage = 0;
    // Practice's score, { right, asked }, kept in the address with the
    // session; null before any prediction is checked.
    this.score = null;
    // Requests wait for the one before them.
    this.queue = Promise.resolve();
    // After a cancel, the explorer brought back to the session as it was,
    // which every request waits for, those queued before the cancel too.
    this.recovering = Promise.resolve();
    // The last fragment made, with what it was made of: a session's
    // fragment runs to megabytes, and is asked for more than once a change.
    this.made = { of: [], fragment: "" };
    // The request running that changes the session, { fragment, line,
    // count }: the fragment it runs on and its first line, or null. It is
    // kept in the tab's storage only when the page is hidden or left
    // while it runs, so that a reload says it was not kept; the storage
    // is not written for every line, as Chromium sends the page's address
    // with each change of it.
    this.running = null;
    this.stored = false;
    window.addEventListener("pagehide", () => this.storeRunning());
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") {
        this.storeRunning();
      }
    });
  }

  // The request running that changes the session, kept from now until
  // forgetRunning.
  rememberRunning(line, count = 1) {
    this.running = { fragment: this.fragment(), line, count };
  }

  forgetRunning() {
    this.running = null;
    if (this.stored) {
      this.stored = false;
      try {
        window.sessionStorage.removeItem(RUNNING_KEY);
      } catch {
        // No storage: nothing was kept.
      }
    }
  }

  // The request running, in the tab's storage with a mark of the address
  // it runs on. A page that cannot store (storage turned off) says nothing
  // of it after a reload.
  storeRunning() {
    if (this.running === null) {
      return;
    }
    const { fragment, line, count } = this.running;
    try {
      const shown = line.length > 41 ? line.slice(0, 41) : line;
      window.sessionStorage.setItem(RUNNING_KEY, JSON.stringify({ mark: addressMark(fragment), line: shown, count }));
      this.stored = true;
    } catch {
      // No storage: nothing to tell after a reload.
    }
  }

  fragment() {
    const of = [this.lines, this.shown, this.stage, this.lesson, this.score];
    if (of.some((each, at) => each !== this.made.of[at])) {
      this.made = { of, fragment: this.makeFragment() };
    }
    return this.made.fragment;
  }

  makeFragment() {
    if (this.stage === 0) {
      return sessionFragment(this.lines, this.shown, this.score);
    }
    return this.lesson === null
      ? tourFragment(this.stage, this.score)
      : lessonFragment(this.lesson, this.stage, this.score);
  }

  // Runs `work` after every request before it; what it returns is shown.
  // A request that was cancelled shows nothing; one that failed is shown
  // as a refusal. The promise returned never fails: it holds the change
  // shown, or null.
  enqueue(work) {
    this.waiting += 1;
    this.busy(true, this.answered);
    const result = this.queue
      .then(() => this.recovering)
      .then(work)
      .catch((error) => (error instanceof Cancelled ? null : { refused: `The explorer failed: ${error.message}` }))
      .then((change) => {
        if (change) {
          this.show(change);
        }
        return change;
      });
    const done = () => {
      this.waiting -= 1;
      this.answered += 1;
      this.busy(this.waiting > 0, this.answered);
    };
    this.queue = result.then(done);
    return result;
  }

  // Runs `work`, which makes requests of its own one after another, with
  // the session busy throughout: a pasted script, line by line.
  async together(work) {
    this.waiting += 1;
    this.busy(true, this.answered);
    try {
      return await work();
    } finally {
      this.waiting -= 1;
      this.busy(this.waiting > 0, this.answered);
    }
  }

  // A typed line. A line after which the session would not fit in the
  // address is refused before it runs, and the session stays as it was.
  run(line) {
    return this.enqueue(async () => {
      const kept = [...this.lines.slice(0, this.shown), line];
      // Its fragment, made from the one before when every line is shown.
      const { score } = this;
      const all = this.stage === 0 && this.shown === this.lines.length && this.shown > 0;
      const next = all ? sessionFragmentAfter(this.fragment(), line, score) : sessionFragment(kept, kept.length, score);
      if (next.length > MOST_ADDRESS_CHARACTERS) {
        return {
          refused: `${line.slice(0, 40)}${line.length > 40 ? "..." : ""}: the session would be too long for the page's address (${MOST_ADDRESS_CHARACTERS} characters); start a new session to go on`,
        };
      }
      this.rememberRunning(line);
      const { answer, accepted } = await this.client.request("run", { line, shown: this.shown });
      if (accepted) {
        this.lines = kept;
        this.shown = kept.length;
        this.stage = 0;
        this.made = { of: [this.lines, this.shown, this.stage, this.lesson, score], fragment: next };
      }
      this.forgetRunning();
      return { answer, typed: true };
    });
  }

  // A pasted script, run by the explorer as one request (its `script`),
  // with what it ran as the change: { count, ran, refused }. A script
  // after which the session would not fit in the address is refused before
  // any of it runs.
  runScript(given) {
    return this.enqueue(async () => {
      const kept = [...this.lines.slice(0, this.shown), ...given.filter((line) => line.trim() !== "")];
      if (sessionFragment(kept, kept.length).length > MOST_ADDRESS_CHARACTERS) {
        return {
          refused: `the ${given.length} pasted lines would make the session too long for the page's address (${MOST_ADDRESS_CHARACTERS} characters); start a new session to go on, or open them as a lesson`,
        };
      }
      this.rememberRunning(given[0], given.length);
      const earlier = this.lines.slice(0, this.shown);
      const reply = await this.client.request("script", { lines: given, earlier });
      if (reply.added.length > 0) {
        this.lines = [...earlier, ...reply.added];
        this.shown = this.lines.length;
        this.stage = 0;
      }
      this.forgetRunning();
      return { answer: reply.answer, script: { count: given.length, ran: reply.ran, refused: reply.refused } };
    });
  }

  // The queue after the first `count` lines.
  stepTo(count) {
    return this.enqueue(async () => {
      const shown = Math.max(0, Math.min(count, this.lines.length));
      const { answer } = await this.client.request("show", { lines: this.lines.slice(0, shown) });
      this.shown = shown;
      this.stage = 0;
      return { answer, stepped: true };
    });
  }

  clear() {
    return this.enqueue(async () => {
      const reply = await this.client.request("restore", { lines: [], at: 0 });
      this.lines = [];
      this.shown = 0;
      this.stage = 0;
      this.score = null;
      return { answer: reply.answer };
    });
  }

  // The session an address holds. A fragment that cannot be read is told,
  // and the session stays as it was, which the address then shows again.
  restore(hash) {
    return this.enqueue(() => this.restoring(hash));
  }

  // Ends the request running, and whatever it was doing, then brings the
  // explorer back to the session as it was before it.
  // Requests queued behind it wait until the explorer is back, then run
  // on the session as it was.
  cancel() {
    const before = this.fragment();
    this.forgetRunning();
    this.waiting += 1;
    this.busy(true, this.answered);
    const restarted = this.client.cancel();
    const recovered = restarted
      .then(() => this.restoring(before))
      .then(
        (change) => this.show({ ...change, cancelled: true }),
        (error) => this.show({ refused: `The explorer failed: ${error.message}` }),
      )
      .then(() => {
        this.waiting -= 1;
        this.answered += 1;
        this.busy(this.waiting > 0, this.answered);
      });
    this.recovering = recovered;
    return recovered;
  }

  async restoring(hash) {
    const read = await readAddressInSteps(hash);
    const leftOut = read.notes ?? [];
    if (read.tour !== undefined) {
      const change = await this.touring(read.tour, { tour: this.report, script: null });
      this.score = read.score;
      return { ...change, leftOut };
    }
    if (read.lesson !== undefined) {
      const tour = await this.client.request("lesson", { script: read.lesson });
      if (tour.error !== "") {
        const { answer } = await this.client.request("run", { line: "" });
        return { answer, refusedLink: `the lesson it holds is refused: ${tour.error}` };
      }
      const change = await this.touring(read.stage, { tour, script: read.lesson });
      this.score = read.score;
      return { ...change, leftOut };
    }
    if (read.error) {
      // A blank line changes nothing, and its answer draws the queue.
      const { answer } = await this.client.request("run", { line: "" });
      return { answer, refusedLink: read.error };
    }
    const reply = await this.client.request("restore", { lines: read.lines, at: read.at });
    if (!reply.refusal) {
      const leftOut = new Set(reply.leftOut);
      this.lines = leftOut.size === 0 ? read.lines : read.lines.filter((_, at) => !leftOut.has(at));
      this.shown = reply.shown;
      this.stage = 0;
      this.score = read.score;
      // The fragment of a long session is made in a task of its own, not in
      // that which draws it.
      await nextTask();
      this.fragment();
    }
    return { answer: reply.answer, failures: reply.failures, refusedLink: reply.refusal, leftOut };
  }

  // The lesson toured at its stage `stage`, counted from 1.
  tourStage(stage) {
    return this.enqueue(() => this.touring(stage));
  }

  // A lesson's script, read by the explorer, toured from its first stage.
  // A script it refuses changes nothing; the promise holds why, or "".
  async openLesson(script) {
    let error = "";
    await this.enqueue(async () => {
      const tour = await this.client.request("lesson", { script });
      error = tour.error;
      return error === "" ? this.touring(1, { tour, script }) : null;
    });
    return error;
  }

  // The report's tour, from its first stage.
  openReport() {
    return this.enqueue(() => this.touring(1, { tour: this.report, script: null }));
  }

  // The lesson `lesson`, { tour, script }, at its stage `stage`: the lines
  // of every stage up to it, those of the stage told one by one. A stage
  // the lesson does not have is told, and the session stays as it was.
  async touring(stage, lesson = { tour: this.tour, script: this.lesson }) {
    const { stages } = lesson.tour;
    if (stage < 1 || stage > stages.length) {
      const asked = lesson.script === null ? `tour=${stage}: the tour` : `stage=${stage}: the lesson`;
      const refusedLink = `${asked} has stages 1 to ${stages.length}`;
      if (this.stage === 0) {
        const { answer } = await this.client.request("run", { line: "" });
        return { answer, refusedLink };
      }
      return { ...(await this.touring(this.stage)), refusedLink };
    }
    const lines = stages.flatMap((each) => each.commands);
    const count = stages.slice(0, stage).reduce((sum, each) => sum + each.commands.length, 0);
    const told = stages[stage - 1].commands.length;
    const changed = lines.length !== this.lines.length || lines.some((line, at) => line !== this.lines[at]);
    const { answer } = await this.client.request("transcript", { lines, count, told, changed });
    this.tour = lesson.tour;
    this.lesson = lesson.script;
    this.lines = lines;
    this.shown = count;
    this.stage = stage;
    return { answer };
  }
}

// The tab's storage of the request running when the page was left.
const RUNNING_KEY = "deque-explore-running";

// What was running on the address `hash` when the page was left, and was
// not kept: the words to tell it, or "" for nothing. The mode the address
// names is not the session's, and is left out of the match.
export function lineNotKept(hash) {
  const fragment = withoutMode(hash);
  let running;
  try {
    running = JSON.parse(window.sessionStorage.getItem(RUNNING_KEY));
    window.sessionStorage.removeItem(RUNNING_KEY);
  } catch {
    return "";
  }
  if (!running || !String(running.mark).startsWith(`${fragment.length}:`) || running.mark !== addressMark(fragment)) {
    return "";
  }
  const line = running.line.length > 40 ? `${running.line.slice(0, 40)}...` : running.line;
  const what = running.count > 1 ? `The ${running.count} pasted lines from ${line}` : line;
  return `${what} ${running.count > 1 ? "were" : "was"} still running when the page was left, and ${running.count > 1 ? "were" : "was"} not kept: run ${running.count > 1 ? "them" : "it"} again to go on.`;
}
