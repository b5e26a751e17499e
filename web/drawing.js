"use strict";
// The picture of the queue in SVG, drawn from the explorer's answer alone:
// every block as a row of ten slots, its place in the list and its name
// beside it, the links to its neighbours in both directions, the marks of
// head_pos, tail_pos and a located slot under their slots, and a line for
// the blocks that a tall queue leaves out, as at the terminal.

const SVG_NS = "http://www.w3.org/2000/svg";
const SLOTS = 10;
const LABEL_WIDTH = 70;
const SLOT_WIDTH = 34;
const SLOT_HEIGHT = 30;
const LINK_WIDTH = 40;
const PICTURE_WIDTH = LABEL_WIDTH + SLOTS * SLOT_WIDTH + LINK_WIDTH;
const MARK_LINE = 15;
const LEFT_OUT_HEIGHT = 26;

function svgElement(name, attributes = {}, text) {
  const element = document.createElementNS(SVG_NS, name);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, String(value));
  }
  if (text !== undefined) {
    element.textContent = text;
  }
  return element;
}

function slotX(slot) {
  return LABEL_WIDTH + slot * SLOT_WIDTH;
}

// A long number is squeezed into its slot rather than spilling over the next.
function slotText(value, x, y) {
  const text = value === null ? "\u00b7" : String(value);
  const attributes = { x: x + SLOT_WIDTH / 2, y, "text-anchor": "middle", "font-size": 13 };
  if (text.length > 4) {
    Object.assign(attributes, { textLength: SLOT_WIDTH - 4, lengthAdjust: "spacingAndGlyphs" });
  }
  return svgElement("text", attributes, text);
}

function blockLabel(block) {
  return `block ${block.index} #${block.name}`;
}

// One block's row at height y. `state` says how it is to be marked: opened by
// the last line, released by it (drawn from the answer before), or stepped
// over by operator[].
function blockRow(block, y, state, located) {
  const classes = ["block"];
  let label = blockLabel(block);
  if (state.opened) {
    classes.push("opened");
    label += ", opened";
  }
  if (state.released) {
    classes.push("released");
    label += ", released";
  }
  if (state.stepped) {
    classes.push("stepped");
    label += ", stepped over by operator[]";
  }
  // A released block is no longer in the queue: it is drawn as it leaves,
  // for the eye, and the narration tells it to everyone.
  const row = svgElement("g", state.released ? { class: classes.join(" "), "aria-hidden": "true", "data-label": label }
    : { class: classes.join(" "), role: "group", "aria-label": label });
  row.append(
    svgElement("rect", { class: "frame", x: 2, y: y - 3, width: LABEL_WIDTH + SLOTS * SLOT_WIDTH, height: SLOT_HEIGHT + 6, rx: 4 }),
    svgElement("text", { x: 6, y: y + 12, "font-size": 13 }, `block ${block.index}`),
    svgElement("text", { x: 6, y: y + 26, "font-size": 12 }, `#${block.name}`),
  );
  if (state.opened || state.released) {
    row.append(svgElement("text", { x: 40, y: y + 26, "font-size": 11, class: state.opened ? "new-label" : "gone-label" },
      state.opened ? "new" : "gone"));
  }
  block.slots.forEach((value, slot) => {
    const isLocated = located && slot === located.pos_in_block;
    let slotLabel = `slot ${slot}: ${value === null ? "free" : value}`;
    if (isLocated) {
      slotLabel += `, position ${located.position}`;
    }
    const cell = svgElement("g", {
      class: `slot ${value === null ? "free" : "held"}${isLocated ? " located" : ""}`,
      role: "img",
      "aria-label": slotLabel,
    });
    cell.append(svgElement("rect", { x: slotX(slot), y, width: SLOT_WIDTH, height: SLOT_HEIGHT }),
      slotText(value, slotX(slot), y + 20));
    row.append(cell);
  });
  return row;
}

// A caret under a slot with its label: head_pos, tail_pos or a position.
function markUnder(slot, y, text) {
  const x = slotX(slot) + SLOT_WIDTH / 2;
  const mark = svgElement("g", { class: "mark", role: "img", "aria-label": text });
  const rightHalf = slot >= SLOTS / 2;
  mark.append(svgElement("path", { d: `M ${x} ${y - 11} l -5 8 h 10 z` }),
    svgElement("text", { x: rightHalf ? x - 8 : x + 8, y, "font-size": 12, "text-anchor": rightHalf ? "end" : "start" }, text));
  return mark;
}

// The two links between neighbouring blocks: next from the upper to the
// lower, prev back up.
function links(yFrom, yTo) {
  const group = svgElement("g", { class: "link", "aria-hidden": "true" });
  const down = LABEL_WIDTH + SLOTS * SLOT_WIDTH + 12;
  const up = down + 16;
  group.append(
    svgElement("path", { d: `M ${down} ${yFrom} V ${yTo - 6}` }),
    svgElement("path", { class: "head", d: `M ${down} ${yTo} l -4 -7 h 8 z` }),
    svgElement("path", { d: `M ${up} ${yTo} V ${yFrom + 6}` }),
    svgElement("path", { class: "head", d: `M ${up} ${yFrom} l -4 7 h 8 z` }),
  );
  return group;
}

function leftOutText(first, last) {
  return first === last ? `... block ${first} left out` : `... ${last - first + 1} blocks left out: ${first} to ${last}`;
}

// What a screen reader is told the picture shows.
function describe(queue) {
  if (queue.len === 0) {
    return "The queue is empty: len 0, nblocks 0, no blocks.";
  }
  return `len ${queue.len}, nblocks ${queue.nblocks}, head_pos ${queue.head_pos}, tail_pos ${queue.tail_pos}. ` +
    queue.blocks.map((block) => `${blockLabel(block)} holds ` +
      (block.slots.filter((value) => value !== null).join(", ") || "nothing")).join("; ") + ".";
}

// Draws `answer.queue` into `frame`. `view` holds what to mark: the names
// opened by the last line, the blocks it released (as the answer before
// drew them), how far the walk of operator[] has got, and the located slot.
function drawQueue(frame, queue, view = {}) {
  const opened = new Set(view.opened || []);
  const released = view.released || [];
  const located = view.located || null;
  const stepped = view.stepped === undefined ? -1 : view.stepped;
  const svg = svgElement("svg", { role: "group", "aria-labelledby": "picture-summary picture-description" });
  const summary = `len ${queue.len}, nblocks ${queue.nblocks}`;
  svg.append(svgElement("desc", { id: "picture-description" }, describe(queue)));
  svg.append(svgElement("text", { id: "picture-summary", x: 6, y: 16, "font-size": 14, "font-weight": "bold" }, summary));
  svg.append(svgElement("text", { x: PICTURE_WIDTH - 4, y: 16, "font-size": 11, "text-anchor": "end", "aria-hidden": "true", class: "legend" },
    "\u2193 next  \u2191 prev"));
  let y = 26;
  const slotNumbers = svgElement("g", { "aria-hidden": "true" });
  for (let slot = 0; slot < SLOTS; slot += 1) {
    slotNumbers.append(svgElement("text", { x: slotX(slot) + SLOT_WIDTH / 2, y: y + 12, "font-size": 11, "text-anchor": "middle" }, slot));
  }
  svg.append(slotNumbers);
  y += 22;
  const front = released.filter((block) => block.side === "front");
  const back = released.filter((block) => block.side !== "front");
  const rows = [...front.map((block) => ({ block, ghost: true })), ...queue.blocks.map((block) => ({ block, ghost: false })),
    ...back.map((block) => ({ block, ghost: true }))];
  if (queue.blocks.length === 0) {
    svg.append(svgElement("text", { x: LABEL_WIDTH, y: y + 18, "font-size": 14 }, "no blocks"));
    y += 30;
  }
  let previous = null;
  for (const { block, ghost } of rows) {
    if (previous && !previous.ghost && !ghost && block.index !== previous.block.index + 1) {
      const first = previous.block.index + 1;
      const last = block.index - 1;
      const walking = stepped >= first && stepped <= last;
      const line = svgElement("g", { class: `left-out${walking ? " stepped" : ""}` });
      line.append(svgElement("text", { x: LABEL_WIDTH, y: y + 8, "font-size": 13 },
        leftOutText(first, last) + (walking ? `; operator[] steps over ${first === last ? "it" : "them"}` : "")));
      svg.append(line);
      y += LEFT_OUT_HEIGHT;
    } else if (previous && !previous.ghost && !ghost) {
      svg.append(links(y - (previous.gap || 0), y - 4));
    }
    const isFirst = !ghost && block === queue.blocks[0];
    const isLast = !ghost && block === queue.blocks[queue.blocks.length - 1];
    const isLocated = !ghost && located && block.index === located.block_no && stepped >= located.block_no;
    svg.append(blockRow(block, y, {
      opened: !ghost && opened.has(block.name),
      released: ghost,
      stepped: !ghost && stepped >= 0 && block.index <= stepped && (!located || block.index < located.block_no || isLocated),
    }, isLocated ? located : null));
    const marks = [];
    if (isFirst) {
      marks.push([queue.head_pos, `head_pos ${queue.head_pos}`]);
    }
    if (isLocated) {
      marks.push([located.pos_in_block, `position ${located.position}`]);
    }
    if (isLast) {
      marks.push([queue.tail_pos, `tail_pos ${queue.tail_pos}`]);
    }
    let markY = y + SLOT_HEIGHT + 15;
    for (const [slot, text] of marks) {
      svg.append(markUnder(slot, markY, text));
      markY += MARK_LINE;
    }
    const gap = 8 + Math.max(1, marks.length) * MARK_LINE + 8;
    y += SLOT_HEIGHT + gap;
    previous = { block, ghost, gap: gap - 4 };
  }
  svg.setAttribute("viewBox", `0 0 ${PICTURE_WIDTH} ${y}`);
  frame.replaceChildren(svg);
}
