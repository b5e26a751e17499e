// The picture of the queue in SVG, drawn from the explorer's answer alone
// (its rows, in order, with their slots and marks): every block as a row
// of slots with its place and name beside it, the links to its neighbours
// in both directions, the marks under their slots, a line for the blocks
// left out, and the blocks a line released, drawn as they leave. Only the
// sizes are worked out here: the columns widen to the longest text in
// them, so that "block 99992", "#100000" and -2147483648 fit.

import { placeSlotStop, slotHasFocus } from "page/slot_keys.js";

const SVG_NS = "http://www.w3.org/2000/svg";
// Width of a character of the drawing's monospaced font at 13 px, with room.
const CHARACTER_WIDTH = 8.2;
const MIN_LABEL_WIDTH = 70;
const MIN_SLOT_WIDTH = 34;
const SLOT_HEIGHT = 30;
const LINK_WIDTH = 40;
const MARK_LINE = 15;
const LEFT_OUT_HEIGHT = 26;

// An SVG element with its attributes, and its text when given.
export function svgElement(name, attributes = {}, text = undefined) {
  const element = document.createElementNS(SVG_NS, name);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, String(value));
  }
  if (text !== undefined) {
    element.textContent = text;
  }
  return element;
}

const slotText = (slot) => (slot.held ? String(slot.value) : "\u00b7");

// The widths of the label column and of every slot, from the longest
// text each holds.
function geometry(picture, slots) {
  let label = 0;
  let value = 0;
  for (const row of picture.rows) {
    if (row.kind !== "left out") {
      label = Math.max(label, row.place.length, row.name.length + 5, row.kind === "released" ? "released".length : 0);
      for (const slot of row.slots) {
        value = Math.max(value, slotText(slot).length);
      }
    }
  }
  const labelWidth = Math.max(MIN_LABEL_WIDTH, Math.ceil(label * CHARACTER_WIDTH) + 10);
  const slotWidth = Math.max(MIN_SLOT_WIDTH, Math.ceil(value * CHARACTER_WIDTH) + 8);
  return {
    labelWidth,
    slotWidth,
    slots,
    rowWidth: labelWidth + slots * slotWidth,
    width: labelWidth + slots * slotWidth + LINK_WIDTH,
    slotX: (slot) => labelWidth + slot * slotWidth,
  };
}

// What the walk of operator[] has reached: the rows stepped over so far and
// whether it has got to its destination. `reached` counts the steps made;
// one past the rows stepped over is the destination.
function walkState(walk, reached) {
  if (!walk || walk.lines.length === 0) {
    return { stepped: new Set(), current: -1, arrived: false, destination: -1 };
  }
  const steps = walk.stepped_over.length;
  const done = Math.min(reached, steps);
  return {
    stepped: new Set(walk.stepped_over.slice(0, done)),
    current: reached <= steps ? walk.stepped_over[done - 1] : walk.destination,
    arrived: reached > steps,
    destination: walk.destination,
  };
}

// A block's label: its place and name; a released block has no place
// left, and its old place may be a live block's now, so it goes by its
// name alone.
function rowLabel(row, states) {
  const parts = [row.kind === "released" ? row.name : `${row.place} ${row.name}`];
  if (row.opened) {
    parts.push("opened");
  }
  if (row.kind === "released") {
    parts.push(row.left_from === "" ? "released" : `released from the ${row.left_from}`);
  }
  if (states.stepped) {
    parts.push("stepped over by operator[]");
  }
  if (states.destination) {
    parts.push("where operator[] stops");
  }
  return parts.join(", ");
}

// One block's row at height y.
function blockRow(row, y, states, size) {
  const classes = ["block"];
  if (row.opened) {
    classes.push("opened");
  }
  if (row.kind === "released") {
    classes.push("released");
  }
  if (states.stepped) {
    classes.push("stepped");
  }
  if (states.destination) {
    classes.push("destination");
  }
  const label = rowLabel(row, states);
  // A released block is no longer in the queue: it is drawn as it leaves,
  // for the eye, and the narration tells it to everyone.
  const group = svgElement(
    "g",
    row.kind === "released"
      ? { class: classes.join(" "), "aria-hidden": "true", "data-label": label }
      : { class: classes.join(" "), role: "group", "aria-label": label },
  );
  group.append(
    svgElement("rect", { class: "frame", x: 2, y: y - 3, width: size.rowWidth, height: SLOT_HEIGHT + 6, rx: 4 }),
    svgElement("text", { x: 6, y: y + 12, "font-size": 13 }, row.kind === "released" ? row.name : row.place),
    svgElement(
      "text",
      { x: 6, y: y + 26, "font-size": 12, ...(row.kind === "released" ? { class: "gone-label" } : {}) },
      row.kind === "released" ? "released" : row.name,
    ),
  );
  if (row.opened) {
    group.append(
      svgElement(
        "text",
        { x: size.labelWidth - 4, y: y + 26, "font-size": 12, "text-anchor": "end", class: "new-label" },
        "new",
      ),
    );
  }
  row.slots.forEach((slot, index) => {
    const marked = states.arrived && row.marks.find((mark) => mark.slot === index && mark.kind === "located");
    let slotLabel = `slot ${index}: ${slot.held ? slot.value : "free"}`;
    if (marked) {
      slotLabel += `, ${marked.label}`;
    }
    // A slot held is focusable, and runs locate for the position the
    // explorer gave it (command_buttons.js); one of them is a stop of the
    // Tab key (slot_keys.js).
    const cell = svgElement("g", {
      class: `slot ${slot.held ? "held" : "free"}${marked ? " located" : ""}`,
      role: "img",
      "aria-label": slotLabel,
      ...(slot.held ? { "data-position": slot.position, tabindex: -1 } : {}),
    });
    const x = size.slotX(index);
    cell.append(
      svgElement("rect", { x, y, width: size.slotWidth, height: SLOT_HEIGHT }),
      svgElement(
        "text",
        { x: x + size.slotWidth / 2, y: y + 20, "text-anchor": "middle", "font-size": 13 },
        slotText(slot),
      ),
    );
    group.append(cell);
  });
  return group;
}

// A triangle under a slot with its label: head_pos, tail_pos or the
// position located, as the mark's kind says.
function markUnder(mark, y, size) {
  const x = size.slotX(mark.slot) + size.slotWidth / 2;
  const group = svgElement("g", { class: "mark", role: "img", "aria-label": mark.label });
  const rightHalf = mark.slot >= size.slots / 2;
  group.append(
    svgElement("path", { d: `M ${x} ${y - 11} l -5 8 h 10 z` }),
    svgElement(
      "text",
      { x: rightHalf ? x - 8 : x + 8, y, "font-size": 12, "text-anchor": rightHalf ? "end" : "start" },
      mark.label,
    ),
  );
  return group;
}

// The two links between neighbouring blocks: next from the upper to the
// lower, prev back up.
function links(yFrom, yTo, size) {
  const group = svgElement("g", { class: "link", "aria-hidden": "true" });
  const down = size.rowWidth + 12;
  const up = down + 16;
  group.append(
    svgElement("path", { d: `M ${down} ${yFrom} V ${yTo - 6}` }),
    svgElement("path", { class: "head", d: `M ${down} ${yTo} l -4 -7 h 8 z` }),
    svgElement("path", { d: `M ${up} ${yTo} V ${yFrom + 6}` }),
    svgElement("path", { class: "head", d: `M ${up} ${yFrom} l -4 7 h 8 z` }),
  );
  return group;
}

// Draws `picture` into `frame`. `view` holds the walk of operator[] and
// how many of its steps are made, and `showReleased`, whether to draw the
// blocks the line released.
export function drawPicture(frame, picture, slots, view = {}) {
  const size = geometry(picture, slots);
  const walk = walkState(view.walk, view.reached || 0);
  // The text alternative is the description, said once: the picture is
  // named by it, and its parts are hidden from the reader but for the rows.
  const svg = svgElement("svg", { role: "group", "aria-label": picture.description });
  svg.append(
    svgElement("text", { x: 6, y: 16, "font-size": 14, "font-weight": "bold", "aria-hidden": "true" }, picture.summary),
  );
  let y = 26;
  const slotNumbers = svgElement("g", { "aria-hidden": "true" });
  for (let slot = 0; slot < slots; slot += 1) {
    slotNumbers.append(
      svgElement(
        "text",
        { x: size.slotX(slot) + size.slotWidth / 2, y: y + 12, "font-size": 12, "text-anchor": "middle" },
        slot,
      ),
    );
  }
  svg.append(slotNumbers);
  y += 22;
  if (picture.no_blocks !== "") {
    svg.append(
      svgElement("text", { x: size.labelWidth, y: y + 18, "font-size": 14, "aria-hidden": "true" }, picture.no_blocks),
    );
    y += 30;
  }
  let previous = null;
  picture.rows.forEach((row, index) => {
    if (row.kind === "released" && !view.showReleased) {
      return;
    }
    const states = {
      stepped: walk.stepped.has(index),
      destination: walk.arrived && index === walk.destination,
      current: index === walk.current,
      arrived: walk.arrived,
    };
    if (row.kind === "left out") {
      const line = svgElement("g", { class: `left-out${states.stepped ? " stepped" : ""}`, "aria-hidden": "true" });
      line.append(svgElement("text", { x: size.labelWidth, y: y + 8, "font-size": 13 }, row.place));
      svg.append(line);
      y += LEFT_OUT_HEIGHT;
      previous = null;
      return;
    }
    if (previous && previous.kind === "block" && row.kind === "block") {
      svg.append(links(y - previous.gap, y - 4, size));
    }
    const element = blockRow(row, y, states, size);
    if (states.current) {
      element.setAttribute("data-walk", "current");
    }
    svg.append(element);
    const marks = row.marks.filter((mark) => mark.kind !== "located" || states.destination);
    let markY = y + SLOT_HEIGHT + 15;
    for (const mark of marks) {
      svg.append(markUnder(mark, markY, size));
      markY += MARK_LINE;
    }
    const gap = 8 + Math.max(1, marks.length) * MARK_LINE + 8;
    y += SLOT_HEIGHT + gap;
    previous = { kind: row.kind, gap: gap - 4 };
  });
  svg.setAttribute("viewBox", `0 0 ${size.width} ${y}`);
  // The page scales the drawing from its own width (page.css).
  svg.style.setProperty("--drawing-width", String(size.width));
  const hadFocus = slotHasFocus(frame);
  frame.replaceChildren(svg);
  placeSlotStop(frame, { hadFocus });
  return svg.querySelector('[data-walk="current"]');
}
