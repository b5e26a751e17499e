// Commands without typing: buttons beside the box for the common commands,
// a random example, and a click on a slot of the picture for `locate` at
// its position. Each runs its command as a typed line, so the session lists
// the words it ran.

const byId = (id) => document.getElementById(id);

// The seeds of the random examples: the address's `example-seed`, a whole
// number below 2^32, when it has one, so that a test or a teacher can
// show the same examples again; otherwise a random one.
const MOST_SEED = 2 ** 32;

function firstSeed() {
  const given = new URLSearchParams(window.location.search).get("example-seed");
  if (given !== null && /^\d{1,10}$/.test(given) && Number(given) < MOST_SEED) {
    return Number(given);
  }
  return window.crypto.getRandomValues(new Uint32Array(1))[0];
}

// The line a button runs: pushes take the value in the field as typed, and
// the explorer judges it as it judges a typed line.
function lineOf(button) {
  const { command } = button.dataset;
  return "pushes" in button.dataset ? `${command} ${byId("button-value").value.trim()}` : command;
}

// Runs the example that the explorer chooses for the queue shown, line by
// line as typed, after every request before it; a line refused stops it.
async function runExample(run, { session, client }, seed) {
  await session.together(async () => {
    await session.queue;
    const example = await client.request("example", { seed });
    byId("example-purpose").textContent = example.purpose;
    for (const line of example.lines) {
      const change = await run(line);
      if (!change || change.refused !== undefined || change.answer.error !== "") {
        return;
      }
    }
  });
}

// `run` runs a line as the command box does; `session` and `client` are
// the page's session and explorer, which choose the random example. A
// slot's position is the one the explorer's answer gave it
// (data-position, set by the drawing).
export function wireCommandButtons(run, explorer) {
  for (const button of document.querySelectorAll("#command-buttons button[data-command]")) {
    button.addEventListener("click", () => run(lineOf(button)));
  }
  let seed = firstSeed();
  byId("random-example").addEventListener("click", () => {
    const chosen = seed;
    seed = (seed + 1) % MOST_SEED;
    return runExample(run, explorer, chosen);
  });
  const picture = byId("picture");
  const locateSlot = (event) => {
    const slot = event.target.closest("[data-position]");
    if (slot) {
      event.preventDefault();
      run(`locate ${slot.dataset.position}`);
    }
  };
  picture.addEventListener("click", locateSlot);
  picture.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === " ") {
      locateSlot(event);
    }
  });
}
