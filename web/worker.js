// The explorer's own thread: the WebAssembly module and the queue it
// runs, off the page's thread, so that the page answers input while a long
// line or a long replay runs here. The page starts it as a module, from
// the compiled module's script followed by this one (see
// explorer_client.js), and talks to it by messages: each request carries
// an id, and its reply the same id.
//
// The session's lines are the page's (session.js): a request that needs
// them carries them, and one that changes them says from which line on.
// What this thread keeps is the queue shown and checkpoints of it: going
// back to an earlier line starts from the nearest checkpoint before it, a
// copy of the queue kept after one of the lines, and runs the lines from
// there, telling the page how far it has got. A checkpoint is kept when the
// work of the lines since the last one is worth a copy of the queue
// (CheckpointPlacement, in page_work.h), so that a large queue is not
// copied after every short line; together they hold at most
// CHECKPOINT_ELEMENTS elements, and past that every other one is let go,
// so that memory stays bounded.

// Progress is told at most this often while lines run, in milliseconds.
const PROGRESS_INTERVAL_MS = 200;
// The most elements the checkpoints hold together: twice the explorer's
// limit, a few hundred megabytes at most.
const CHECKPOINT_ELEMENTS = 20_000_000;

// A C++ value as plain JavaScript: a vector of the module as an array,
// every struct field by field. The vector's copy is freed once read.
function plain(value) {
  if (value !== null && typeof value === "object") {
    if (typeof value.size === "function" && typeof value.get === "function") {
      const array = [];
      for (let at = 0; at < value.size(); at += 1) {
        array.push(plain(value.get(at)));
      }
      value.delete();
      return array;
    }
    const object = {};
    for (const [key, field] of Object.entries(value)) {
      object[key] = plain(field);
    }
    return object;
  }
  return value;
}

// Tells the page how far a long run of lines has got.
function progressTeller(id, total) {
  let last = Date.now();
  return (done) => {
    const now = Date.now();
    if (now - last >= PROGRESS_INTERVAL_MS) {
      last = now;
      postMessage({ id, progress: { done, total } });
    }
  };
}

// The requests the thread answers, by name, over the loaded `module`; the
// queue shown and its checkpoints are theirs alone.
function explorerRequests(module) {
  // The queue shown: that of the session's lines up to the one shown.
  let explorer = new module.PageExplorer();
  // The checkpoints, by the number of lines run before each, in order.
  let checkpoints = [];
  // Counts the work since the last checkpoint, and says when one is due.
  const placement = new module.CheckpointPlacement();

  const run = (line) => plain(explorer.run(line));

  // A new queue, with nothing run on it.
  function fresh() {
    explorer.delete();
    explorer = new module.PageExplorer();
  }

  // Lets go of the checkpoints after the first `count` lines, which lines
  // put in place of those after them no longer lead to.
  function dropCheckpointsAfter(count) {
    for (const checkpoint of checkpoints.filter((each) => each.count > count)) {
      checkpoint.explorer.delete();
    }
    checkpoints = checkpoints.filter((each) => each.count <= count);
  }

  // What a line is about to run on, for the placement to count its work:
  // the queue's size, and whether the comparison is on, which runs each
  // call on the std::deque too.
  const runningOn = () => ({ size: explorer.size(), comparing: explorer.comparing() });

  // Keeps a copy of the queue after the first `count` lines, the last of
  // them `line`, run on what `before` says, when the work since the last
  // copy is worth one; none when memory is short.
  function maybeKeepCheckpoint(line, count, before) {
    if (!placement.dueAfter(line, before.size, explorer.size(), before.comparing)) {
      return;
    }
    dropCheckpointsAfter(count - 1);
    const copy = new module.PageExplorer();
    if (!copy.copyFrom(explorer)) {
      copy.delete();
      return;
    }
    checkpoints.push({ count, explorer: copy, size: copy.size() });
    const held = () => checkpoints.reduce((sum, each) => sum + each.size, 0);
    while (checkpoints.length > 1 && held() > CHECKPOINT_ELEMENTS) {
      checkpoints.forEach((each, at) => at % 2 === 1 && each.explorer.delete());
      checkpoints = checkpoints.filter((_, at) => at % 2 === 0);
    }
    if (held() > CHECKPOINT_ELEMENTS) {
      dropCheckpointsAfter(-1);
    }
  }

  // Runs a line quietly, then keeps a copy of the queue after the first
  // `count` lines, which end with it, when one is due.
  function runQuietlyAndPlace(line, count) {
    const before = runningOn();
    const result = explorer.runQuietly(line);
    if (result.error === "" && result.command) {
      maybeKeepCheckpoint(line, count, before);
    }
    return result;
  }

  // Runs `lines`, the session's first lines, from the nearest checkpoint
  // before the last of them or a new queue; the answer to the last of them,
  // or that of an empty line for none. Only the last is answered.
  function replay(lines, id) {
    const count = lines.length;
    const start = checkpoints.filter((each) => each.count < count).at(-1);
    let at = 0;
    if (start && explorer.copyFrom(start.explorer)) {
      at = start.count;
    } else {
      fresh();
    }
    placement.restart();
    const tell = progressTeller(id, count - at);
    for (const first = at; at + 1 < count; at += 1) {
      runQuietlyAndPlace(lines[at], at + 1);
      tell(at + 1 - first);
    }
    return run(count > 0 ? lines[count - 1] : "");
  }

  return {
    // A line typed: run on the queue shown, after the session's first
    // `shown` lines. One run after stepping back takes the place of the
    // lines after it, as an edit after an undo does.
    run({ line, shown }) {
      const before = runningOn();
      const answer = run(line);
      const accepted = answer.error === "" && answer.command;
      if (accepted) {
        dropCheckpointsAfter(shown);
        maybeKeepCheckpoint(line, shown + 1, before);
      }
      return { answer, accepted };
    },

    // The queue after `lines`, the session's first lines.
    show({ lines }, id) {
      return { answer: replay(lines, id) };
    },

    // A session from an address: each line run in turn; a line that fails
    // is left out and told, with why. `at` counts the lines given that are
    // shown. `leftOut` holds the place of each line given that is not a
    // line of the session (a failure, a comment, a blank), `shown` the
    // lines of the session shown. Lines whose work is over the page's
    // budget are refused before any runs, and the queue stays as it was.
    restore({ lines: given, at }, id) {
      const vector = new module.Lines();
      given.forEach((line) => vector.push_back(line));
      const refusal = module.linkRefusal(vector);
      vector.delete();
      if (refusal !== "") {
        return { refusal, answer: run("") };
      }
      fresh();
      dropCheckpointsAfter(-1);
      placement.restart();
      const lines = [];
      const leftOut = [];
      const failures = [];
      const tell = progressTeller(id, given.length);
      let shown = 0;
      given.forEach((line, index) => {
        const result = runQuietlyAndPlace(line, lines.length + 1);
        if (result.error === "" && result.command) {
          lines.push(line);
          shown += index < at ? 1 : 0;
        } else {
          leftOut.push(index);
          if (result.error !== "") {
            failures.push({ number: index + 1, line, error: result.error });
          }
        }
        tell(index + 1);
      });
      // The queue the link shows is answered as its last line was when it
      // ran, so that a link ending in `locate` shows the arithmetic and the
      // marks: the line runs again from the checkpoint before it.
      return { answer: replay(lines.slice(0, shown), id), leftOut, shown, failures };
    },

    // A random example for the queue shown, chosen by the seed (web/page_example.h).
    example({ seed }) {
      return plain(module.exampleFor(explorer, seed));
    },

    // A lesson's stages, or why its script cannot be toured.
    lesson({ script }) {
      return plain(module.tourOf(script));
    },

    // Practice: an exercise made from the queue shown, chosen by `seed`.
    // Never the line of the exercise just checked, `lastChecked`.
    exercise({ seed, lastChecked }) {
      return plain(module.makeExercise(explorer, seed, lastChecked));
    },

    // Practice: a prediction checked by running the exercise's line on a
    // copy of the queue shown, which is left as it was.
    check({ command, prediction }) {
      return plain(module.checkPrediction(explorer, command, prediction));
    },

    // A pasted script, run as typed lines would be, in turn, on the queue
    // shown, after `earlier`, the session's lines up to the one shown, in
    // one request: each line that holds a command becomes a line of the
    // session, in place of the lines after the one shown, and the first
    // line refused stops the script, as at the terminal. Only the last line
    // run is answered; `added` are the lines that became the session's,
    // `ran` counts the lines given that ran or held no command, and
    // `refused` is { number, error } for the line that stopped it, or null.
    script({ lines: given, earlier }, id) {
      dropCheckpointsAfter(earlier.length);
      const tell = progressTeller(id, given.length);
      const last = given.findLastIndex((line) => line.trim() !== "");
      const added = [];
      let answer = null;
      let refused = null;
      for (const [at, line] of given.entries()) {
        const before = runningOn();
        const result = at === last ? run(line) : explorer.runQuietly(line);
        if (result.error !== "") {
          refused = { number: at + 1, error: result.error };
          break;
        }
        if (result.command) {
          added.push(line);
          maybeKeepCheckpoint(line, earlier.length + added.length, before);
        }
        answer = at === last ? result : null;
        tell(at + 1);
      }
      // The answer drawn is the last line's; a script that stops early, or
      // ends with a comment, is answered with the queue it left, its last
      // line's answer run again from the checkpoint before it.
      if (answer === null || !answer.command) {
        answer = replay([...earlier, ...added], id);
      }
      return { answer, added, ran: refused === null ? given.length : refused.number - 1, refused };
    },

    // A session of the given lines, the first `count` of them shown, whose
    // last `told` lines are told one by one, as the terminal's transcript
    // tells them: for a stage of a lesson. `changed` says that the lines
    // are not those of the session before. The answer's `transcript` is
    // each of those lines after the prompt, then what it printed, the
    // working of a locate included, in order. The answer drawn is the last
    // line's, but for the picture, the working and the cost of the last
    // locate when no line after it changed the queue.
    transcript({ lines, count, told, changed }, id) {
      if (changed) {
        dropCheckpointsAfter(-1);
      }
      const { prompt } = module.pageConstants();
      let last = replay(lines.slice(0, count - told), id);
      let located = null;
      const transcript = [];
      const narration = [];
      const output = [];
      for (const line of lines.slice(count - told, count)) {
        last = run(line);
        transcript.push(`${prompt}${line}`, ...last.output, ...last.walk.lines);
        output.push(...last.output);
        if (last.narration.length > 0) {
          narration.push(`${prompt}${line}`, ...last.narration);
          located = null;
        }
        if (last.walk.lines.length > 0) {
          located = last;
        }
      }
      const drawn =
        located === null ? last : { ...last, picture: located.picture, walk: located.walk, cost: located.cost };
      return { answer: { ...drawn, narration, output, transcript } };
    },
  };
}

const ready = createExplorerModule().then((module) => ({ module, requests: explorerRequests(module) }));

ready.then(
  ({ module }) =>
    postMessage({ ready: { tour: plain(module.reportTour()), constants: plain(module.pageConstants()) } }),
  (error) => postMessage({ ready: { failure: String(error.message || error) } }),
);

// Requests that come before the module is ready wait for it, in order.
addEventListener("message", async ({ data: { id, type, ...request } }) => {
  const { requests } = await ready;
  try {
    postMessage({ id, reply: requests[type](request, id) });
  } catch (error) {
    postMessage({ id, failure: String(error && error.message ? error.message : error) });
  }
});
