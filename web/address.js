// The session in the page's address, so that a reload or a copied link
// brings the same queue back:
//   #session=push_back+1..5%0Apop_front&at=1   the lines, the first `at` shown
//   #tour=3                                    the report's tour at its third stage
//   #lesson=%23+Stage+1%3A+...&stage=2          a lesson's script, at its second stage
//   ...&score=3of5                             practice's score, kept with
//                                              any of them: 3 predictions
//                                              right of 5 checked
//   ...&mode=practice                          the mode shown, kept with
//                                              any of them
//   ...&compare=on                             the std::deque<int> shown
//                                              beside ours, kept with any
//                                              of them
// A fragment that holds none of them is an empty session.

// The longest fragment the page writes: browsers keep addresses of about
// 2 MB, and one cut short would lose lines without a word.
export const MOST_ADDRESS_CHARACTERS = 2_000_000;

// Lines end at a line feed, a carriage return and line feed, or a lone
// carriage return.
export function splitLines(text) {
  return text.split(/\r\n|\r|\n/);
}

const STAGE_NUMBER = /^[1-9][0-9]{0,5}$/;

// The most predictions a score counts: more than any class checks, so that
// a score of a billion is a link made up, not one a page wrote.
export const MOST_QUESTIONS = 100_000;

// The parts an address may hold, each read on its own.
const PARTS = ["session", "at", "tour", "lesson", "stage", "score", "mode", "compare"];
// The parts that each open a session, the first found opening: one address
// opens one of them.
const OPENERS = ["tour", "lesson", "session"];

// A part as the message names it: its name and the start of its value.
function named(name, value) {
  const shown = value.length > 40 ? `${value.slice(0, 40)}...` : value;
  return `${name}=${shown}`;
}

// Practice's score, { right, asked }, from its text "3of5", or { error }.
function readScore(text) {
  const match = /^(0|[1-9][0-9]{0,8})of(0|[1-9][0-9]{0,8})$/.exec(text);
  if (!match || Number(match[1]) > Number(match[2])) {
    return {
      error: `${named("score", text)} is not a score: it is the predictions right, "of", then those checked, as 3of5, with no more right than checked`,
    };
  }
  if (Number(match[2]) > MOST_QUESTIONS) {
    return {
      error: `${named("score", text)} counts more predictions than a session checks (${MOST_QUESTIONS} at most)`,
    };
  }
  return { score: { right: Number(match[1]), asked: Number(match[2]) } };
}

// A value of a fragment's part as a form writes it: "+" for a space, the
// rest percent-encoded; null when its bytes are not UTF-8 text.
function decodeValue(raw) {
  try {
    return decodeURIComponent(raw.replaceAll("+", " "));
  } catch {
    return null;
  }
}

// A line's end in a session's part as written: encoded, or (in a fragment
// not read from an address) as it is.
const LINE_END = /(?:%0D|\r)(?:%0A|\n)|%0D|%0A|\r|\n/i;
// Where a slice of a session's part may end: at a line feed.
const LINE_FEED = /%0A|\n/gi;
// How much of a session's part is read at once: a link of megabytes is read
// a slice at a time, so that the page's thread is never held long.
const SLICE_CHARACTERS = 32 * 1024;

// The lines of a session's part as written, decoded, or null when its
// bytes are not UTF-8 text: a generator that yields after each slice of
// the part it has decoded, the last too, so that its reader may let the
// page's thread go there, and returns the lines. The part is cut only at a
// line's end, where no character's bytes run on, so that the lines are
// those of the whole part decoded, then split.
function* decodeLines(raw) {
  const lines = [];
  if (raw === "") {
    return lines;
  }
  let start = 0;
  for (;;) {
    LINE_FEED.lastIndex = start + SLICE_CHARACTERS;
    const feed = start + SLICE_CHARACTERS < raw.length ? LINE_FEED.exec(raw) : null;
    let stop = feed === null ? raw.length : feed.index;
    const before = raw.slice(Math.max(start, stop - 3), stop);
    if (feed !== null && /(?:%0D|\r)$/i.test(before)) {
      stop -= before.endsWith("\r") ? 1 : 3;
    }
    for (const line of raw.slice(start, stop).split(LINE_END)) {
      const decoded = decodeValue(line);
      if (decoded === null) {
        return null;
      }
      lines.push(decoded);
    }
    yield;
    if (feed === null) {
      return lines;
    }
    start = feed.index + feed[0].length;
  }
}

// Resolves in a task of its own, after whatever the page has waiting: a
// message to itself, which unlike a timer is never held back.
export function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

// The parts of a fragment by name, their values as written, and what was
// wrong with the others, each named: a part the page does not know, a
// part given twice, a part whose bytes are not UTF-8 text. Every value but
// the session's is decoded here, as a form's is; the session's, which runs
// to megabytes, is decoded by its reader.
function readParts(hash) {
  const notes = [];
  const text = hash.replace(/^#/, "");
  if (text.startsWith("#")) {
    notes.push(`it starts with more than one "#", which was read as one`);
  }
  const parts = new Map();
  for (const part of text.replace(/^#+/, "").split("&")) {
    if (part === "") {
      continue;
    }
    const equals = part.indexOf("=");
    const [rawName, rawValue] = equals === -1 ? [part, ""] : [part.slice(0, equals), part.slice(equals + 1)];
    const name = decodeValue(rawName);
    const value = name === "session" ? rawValue : decodeValue(rawValue);
    if (name === null || value === null) {
      notes.push(notUtf8(rawName, rawValue));
    } else if (!PARTS.includes(name)) {
      notes.push(`${named(name, value)} is not a part of a page's link`);
    } else if (parts.has(name)) {
      notes.push(`${name} is given twice, and only the first was read`);
    } else {
      parts.set(name, value);
    }
  }
  return { parts, notes };
}

function notUtf8(rawName, rawValue) {
  return `${named(rawName, rawValue)} is not UTF-8 text, as a script's lines must be`;
}

// What an address's fragment holds: { lines, at }, { tour } or { lesson,
// stage }, each with its score (null when none) and `notes`, the parts
// left out, each named with why. A part that is not sound is left out and
// the rest opens: the lines of `session=...&score=5of3` open without the
// score. A part that goes with another the fragment does not open (`at`
// with no session, `stage` with no lesson) is named and left out. A
// fragment that holds no sound session at all, but something left out, is
// { error }, and the session shown stays as it was.
export function readAddress(hash) {
  const reading = addressReading(hash);
  let step = reading.next();
  while (!step.done) {
    step = reading.next();
  }
  return step.value;
}

// The same, with a session's lines read a slice at a time, the page's
// thread let go between slices: for the address a page opens, which may
// hold megabytes.
export async function readAddressInSteps(hash) {
  const reading = addressReading(hash);
  let step = reading.next();
  while (!step.done) {
    await nextTask();
    step = reading.next();
  }
  return step.value;
}

// The reading of both: a generator that yields after each slice of the
// session's part it has decoded and returns what the fragment holds.
function* addressReading(hash) {
  const read = readParts(hash);
  return judged(read, read.parts.has("session") ? yield* decodeLines(read.parts.get("session")) : null);
}

// The address's parts judged, `lines` being the session's part decoded
// (null when it is not UTF-8 text, or not given).
function judged({ parts, notes }, lines) {
  if (parts.has("session") && lines === null) {
    notes.push(notUtf8("session", parts.get("session")));
    parts.delete("session");
  }
  let score = null;
  if (parts.has("score")) {
    const read = readScore(parts.get("score"));
    score = read.score ?? null;
    if (read.error) {
      notes.push(read.error);
    }
  }
  if (parts.has("mode") && modeError(parts.get("mode")) !== "") {
    notes.push(modeError(parts.get("mode")));
  }
  if (parts.has("compare") && !COMPARE_VALUES.includes(parts.get("compare"))) {
    notes.push(
      `${named("compare", parts.get("compare"))} is not on or off, whether the std::deque<int> is shown beside ours`,
    );
  }
  let opened = null;
  // The first sound opener opens; any after it is named, whatever it holds.
  for (const name of OPENERS.filter((each) => parts.has(each))) {
    if (opened !== null) {
      // A session's lines are joined only as far as the message shows them.
      const value = name === "session" ? lines.slice(0, 42).join("\n") : parts.get(name);
      notes.push(`${named(name, value)} cannot open with ${opened.name}=, which opened`);
      continue;
    }
    const read = readOpener(name, parts, lines, notes);
    if (read !== null) {
      opened = { name, read };
    }
  }
  for (const [name, goesWith] of [
    ["at", "session"],
    ["stage", "lesson"],
  ]) {
    if (parts.has(name) && opened?.name !== goesWith) {
      notes.push(`${named(name, parts.get(name))} goes only with ${goesWith}=, which this link does not open`);
    }
  }
  if (opened === null) {
    const given = OPENERS.some((name) => parts.has(name));
    if (given || (notes.length > 0 && !parts.has("score"))) {
      return { error: notes.join("; ") };
    }
    opened = { read: { lines: [], at: 0 } };
  }
  return { ...opened.read, score, notes };
}

// The session that the part `name` opens, or null when it is not sound,
// which `notes` then tells. `lines` are the session's part decoded.
function readOpener(name, parts, lines, notes) {
  const value = parts.get(name);
  if (name === "tour") {
    if (!STAGE_NUMBER.test(value)) {
      notes.push(`${named("tour", value)} is not a stage number`);
      return null;
    }
    return { tour: Number(value) };
  }
  if (name === "lesson") {
    const stage = parts.get("stage") ?? "1";
    if (!STAGE_NUMBER.test(stage)) {
      notes.push(`${named("stage", stage)} is not a stage number, so the lesson opens at its first`);
      return { lesson: value, stage: 1 };
    }
    return { lesson: value, stage: Number(stage) };
  }
  const at = parts.get("at");
  if (at === undefined) {
    return { lines, at: lines.length };
  }
  if (!/^(0|[1-9][0-9]*)$/.test(at) || Number(at) > lines.length) {
    notes.push(
      `${named("at", at)} is not a number of lines from 0 to ${lines.length}, the lines the link holds, so they open to their last`,
    );
    return { lines, at: lines.length };
  }
  return { lines, at: Number(at) };
}

// The score's part of a fragment, "&score=3of5", or "" for no score.
function scorePart(score) {
  return score ? `&score=${score.right}of${score.asked}` : "";
}

// The fragment for a session of `lines`, the first `shown` of them shown,
// with practice's score when there is one.
export function sessionFragment(lines, shown, score = null) {
  const parameters = new URLSearchParams();
  if (lines.length > 0) {
    parameters.set("session", lines.join("\n"));
  }
  if (shown < lines.length) {
    parameters.set("at", String(shown));
  }
  const text = parameters.toString() + scorePart(score);
  return text === "" ? "" : `#${text.replace(/^&/, "")}`;
}

// The fragment of a session whose lines are all shown, `fragment` with
// score `score`, after `line` is run: its lines' part grows by the line
// alone, so that a line typed in a long session does not encode the rest.
export function sessionFragmentAfter(fragment, line, score = null) {
  const lines = fragment.slice(0, fragment.length - scorePart(score).length);
  const added = new URLSearchParams({ session: `\n${line}` }).toString().slice("session=".length);
  return `${lines}${added}${scorePart(score)}`;
}

export function tourFragment(stage, score = null) {
  return `#tour=${stage}${scorePart(score)}`;
}

export function lessonFragment(script, stage, score = null) {
  return `#${new URLSearchParams({ lesson: script, stage: String(stage) })}${scorePart(score)}`;
}

// Why a lesson's script cannot be carried in the address at its last
// stage; empty when it can. The page never cuts a lesson short to fit.
export function lessonTooLong(script, stages = 1) {
  const length = lessonFragment(script, stages).length;
  if (length <= MOST_ADDRESS_CHARACTERS) {
    return "";
  }
  return `the lesson is too long for the page's address: it takes ${length} characters, and the page keeps at most ${MOST_ADDRESS_CHARACTERS}`;
}

// The page's modes.
export const MODES = ["explore", "practice", "lessons", "takeaway"];

// The mode a fragment that names none opens: the lessons' for a tour or
// a lesson, as such links always have, and exploring otherwise.
export function defaultMode(hash) {
  // Looked for as plain text: a regular expression takes tens of
  // milliseconds over a session of megabytes.
  const opens = ["tour=", "lesson="].some((part) => hash.startsWith(`#${part}`) || hash.includes(`&${part}`));
  return opens ? "lessons" : "explore";
}

// The mode an address's fragment names, or its default mode when it names
// none, or one that is not a mode (which readAddress tells).
export function readMode(hash) {
  const mode = readParts(hash).parts.get("mode");
  return MODES.includes(mode) ? mode : defaultMode(hash);
}

// Why a mode named in an address is not one of the page's; empty when it is.
function modeError(mode) {
  return MODES.includes(mode) ? "" : `${named("mode", mode)} is not one of the page's modes: ${MODES.join(", ")}`;
}

// A fragment with the mode shown kept in it, unless it is the fragment's
// default mode.
export function withMode(fragment, mode) {
  if (mode === defaultMode(fragment)) {
    return fragment;
  }
  return fragment === "" ? `#mode=${mode}` : `${fragment}&mode=${mode}`;
}

// A fragment without its mode, as the session writes it.
export function withoutMode(hash) {
  return hash
    .replace(/&mode=[^&]*/g, "")
    .replace(/^#mode=[^&]*&?/, "#")
    .replace(/^#$/, "");
}

// Whether the std::deque<int> is shown beside ours: "on" in the address
// while it is, nothing when it is not. A link may say "off" too.
const COMPARE_VALUES = ["on", "off"];

// What an address's fragment asks of the comparison: "on", "off", or null
// when it says nothing sound (readAddress tells a value that is not one).
export function readCompare(hash) {
  const value = readParts(hash).parts.get("compare");
  return COMPARE_VALUES.includes(value) ? value : null;
}

// A fragment with the comparison kept in it when it is on.
export function withCompare(fragment, on) {
  if (!on) {
    return fragment;
  }
  return fragment === "" ? "#compare=on" : `${fragment}&compare=on`;
}

// A fragment without its comparison or its mode: the session's own, as
// the session writes it.
export function sessionPart(hash) {
  return withoutMode(
    hash
      .replace(/&compare=[^&]*/g, "")
      .replace(/^#compare=[^&]*&?/, "#")
      .replace(/^#$/, ""),
  );
}

// A short mark of a fragment, so that the record stays small however long
// the address: its length and a 32-bit FNV-1a hash of its characters. The
// last one made is kept, as a session's fragment is marked again for each
// line run on it.
let marked = { fragment: "", mark: "0:811c9dc5" };

export function addressMark(fragment) {
  if (fragment === marked.fragment) {
    return marked.mark;
  }
  let hash = 0x811c9dc5;
  for (let at = 0; at < fragment.length; at += 1) {
    hash = Math.imul(hash ^ fragment.charCodeAt(at), 0x01000193);
  }
  marked = { fragment, mark: `${fragment.length}:${(hash >>> 0).toString(16)}` };
  return marked.mark;
}

// An address longer than this is written when the page is idle, not after
// each change: Chromium takes from a third of a second to seconds to take
// an address of megabytes, which a typed line would otherwise wait for.
const LONG_ADDRESS_CHARACTERS = 64 * 1024;
// How long the page waits for changes to pause before writing a long
// address, in milliseconds.
const LONG_ADDRESS_PAUSE_MS = 1500;
// The tab's storage of the long fragment the page showed when it was left.
const LEFT_KEY = "deque-explore-address-left";

// Writes the session's fragment to the address: a short one at once, a long
// one once the changes pause, and always before the page is left, so that a
// reload or a copied link reopens what is shown. The same address is never
// written twice.
export class AddressWriter {
  constructor() {
    // The fragment the address holds, as this page wrote or read it, and
    // the one it held before.
    this.written = window.location.hash;
    this.before = null;
    // Whether the tab's storage holds the fragment shown when the page was
    // last hidden.
    this.left = false;
    this.pending = null;
    // The timer, or the idle callback when `idle`, that writes it.
    this.timer = 0;
    this.idle = false;
    window.addEventListener("pagehide", () => this.leave());
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") {
        this.leave();
      }
    });
  }

  // The page is hidden or left: the fragment waiting is written. A long
  // one is kept in the tab's storage too, with marks of the addresses a
  // reload may reopen instead: a reload already under way reopens the
  // address as it was, and Chromium takes an address of megabytes written
  // just before a reload only after the reload has begun, so that the
  // address before it is reopened.
  leave() {
    this.flush();
    if (this.written.length <= LONG_ADDRESS_CHARACTERS) {
      return;
    }
    const over = [this.before, this.written].filter((each) => each !== null).map(addressMark);
    try {
      window.sessionStorage.setItem(LEFT_KEY, JSON.stringify({ over, fragment: this.written }));
      this.left = true;
    } catch {
      // No storage: the address written is all a reload finds.
    }
  }

  // The fragment to open: the address's, or the one the page had moved on
  // to from it when it was left, which is then written.
  opened() {
    let left = null;
    try {
      left = JSON.parse(window.sessionStorage.getItem(LEFT_KEY));
      window.sessionStorage.removeItem(LEFT_KEY);
    } catch {
      // No storage, or nothing in it.
    }
    if (
      left &&
      typeof left.fragment === "string" &&
      Array.isArray(left.over) &&
      left.over.includes(addressMark(this.written))
    ) {
      this.write(left.fragment);
      return left.fragment;
    }
    return this.written;
  }

  // The fragment the address will hold: the one waiting to be written, or
  // the one written.
  latest() {
    return this.pending === null ? this.written : this.pending;
  }

  // The address to hold `fragment`; with `push`, as a new entry of the
  // browser's history, which is written at once so that Back comes back.
  write(fragment, push = false) {
    if (fragment === this.latest()) {
      return;
    }
    this.cancel();
    if (push || fragment.length <= LONG_ADDRESS_CHARACTERS) {
      this.writeNow(fragment, push);
      return;
    }
    this.pending = fragment;
    this.timer = window.setTimeout(() => {
      this.timer = 0;
      if (typeof window.requestIdleCallback === "function") {
        this.timer = window.requestIdleCallback(() => this.flush());
        this.idle = true;
      } else {
        this.flush();
      }
    }, LONG_ADDRESS_PAUSE_MS);
  }

  // Writes the fragment waiting, if any.
  flush() {
    const fragment = this.pending;
    this.cancel();
    if (fragment !== null && fragment !== this.written) {
      this.writeNow(fragment, false);
    }
  }

  // The address was changed by the browser (Back, Forward, a link): the
  // fragment waiting is dropped, as it was the session of the entry left.
  followed(fragment) {
    this.cancel();
    this.written = fragment;
  }

  cancel() {
    if (this.idle) {
      window.cancelIdleCallback(this.timer);
    } else if (this.timer !== 0) {
      window.clearTimeout(this.timer);
    }
    this.timer = 0;
    this.idle = false;
    this.pending = null;
  }

  writeNow(fragment, push) {
    const address = fragment === "" ? window.location.pathname + window.location.search : fragment;
    if (push) {
      window.history.pushState(null, "", address);
    } else {
      window.history.replaceState(null, "", address);
    }
    this.before = this.written;
    this.written = fragment;
    // What the page was left at is what it shows no longer.
    if (this.left) {
      this.left = false;
      try {
        window.sessionStorage.removeItem(LEFT_KEY);
      } catch {
        // No storage: nothing was kept.
      }
    }
  }
}
