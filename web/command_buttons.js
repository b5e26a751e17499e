// Commands without typing: buttons beside the box for the common commands,
// and a click on a slot of the picture for `locate` at its position. Each
// runs its command as a typed line, so the session lists the words it ran.

const byId = (id) => document.getElementById(id);

// The line a button runs: pushes take the value in the field as typed, and
// the explorer judges it as it judges a typed line.
function lineOf(button) {
  const { command } = button.dataset;
  return "pushes" in button.dataset ? `${command} ${byId("button-value").value.trim()}` : command;
}

// `run` runs a line as the command box does. A slot's position is the one
// the explorer's answer gave it (data-position, set by the drawing).
export function wireCommandButtons(run) {
  for (const button of document.querySelectorAll("#command-buttons button[data-command]")) {
    button.addEventListener("click", () => run(lineOf(button)));
  }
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
