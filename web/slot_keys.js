// The held slots of the picture as one stop of the Tab key: the slot that
// has the stop is the one last chosen while it is drawn, else the one
// located, else the front element's; Left and Right move to the slot
// before or after it (across blocks, in the order drawn), Home and End to
// the first and the last. Which slot Enter or a click then runs `locate`
// for is command_buttons.js's affair.

const HELD = "[data-position]";

function heldSlots(frame) {
  return [...frame.querySelectorAll(HELD)];
}

// Gives the Tab stop to `slot` alone, remembering its position for the
// next drawing; the frame itself is a stop only when no slot is.
function giveStop(frame, slot, all) {
  for (const each of all) {
    each.setAttribute("tabindex", each === slot ? "0" : "-1");
  }
  frame.dataset.slotStop = slot.dataset.position;
  frame.tabIndex = -1;
}

// After a drawing: the Tab stop to the slot that should have it, and the
// focus back on it when a slot had the focus before the drawing replaced it.
export function placeSlotStop(frame, { hadFocus }) {
  const all = heldSlots(frame);
  if (all.length === 0) {
    frame.tabIndex = 0;
    if (hadFocus) {
      frame.focus({ preventScroll: true });
    }
    return;
  }
  const slot =
    all.find((each) => each.dataset.position === frame.dataset.slotStop) ||
    all.find((each) => each.classList.contains("located")) ||
    all[0];
  giveStop(frame, slot, all);
  if (hadFocus) {
    slot.focus({ preventScroll: true });
  }
}

// Whether a slot of the frame has the focus: asked before a drawing
// replaces them.
export function slotHasFocus(frame) {
  return frame.contains(document.activeElement) && document.activeElement.matches(HELD);
}

const MOVES = {
  ArrowLeft: (at) => at - 1,
  ArrowRight: (at) => at + 1,
  Home: () => 0,
  End: (at, count) => count - 1,
};

export function wireSlotKeys(frame) {
  frame.addEventListener("keydown", (event) => {
    const move = MOVES[event.key];
    const slot = event.target.closest(HELD);
    if (!move || !slot) {
      return;
    }
    event.preventDefault();
    const all = heldSlots(frame);
    const at = Math.max(0, Math.min(all.length - 1, move(all.indexOf(slot), all.length)));
    giveStop(frame, all[at], all);
    all[at].focus();
  });
  // A slot clicked takes the stop, as one chosen by the keys does.
  frame.addEventListener("focusin", (event) => {
    const slot = event.target.closest(HELD);
    if (slot) {
      giveStop(frame, slot, heldSlots(frame));
    }
  });
}
