// The std::deque<int> beside ours, drawn from the explorer's answer alone
// (its `compare`, web/page_answer.h): each block it allocated as a bar of
// its whole capacity, to scale, with the part that holds elements filled
// and the free parts before and after it left open; the spare blocks
// (allocated, holding nothing) drawn apart under their own heading; a line
// for the blocks left out, as in our picture. A block of 1,024 slots cannot
// be drawn slot by slot, so a bar stands for all of them. The title is the
// answer's capacity and its summary; the facts go under the drawing as
// text. Only the sizes are worked out here.

import { svgElement } from "page/drawing.js";

// Width of a character of the drawing's monospaced font at 13 px, with room.
const CHARACTER_WIDTH = 8.2;
const SMALL_CHARACTER_WIDTH = 7.6;
const MIN_BAR_WIDTH = 200;
const MIN_LABEL_WIDTH = 70;
const BAR_HEIGHT = 22;
// A bar, the lines of its positions and its free slots under it, and the
// room to the next.
const ROW_HEIGHT = BAR_HEIGHT + 46;
const LEFT_OUT_HEIGHT = 26;
// Held parts narrower than this are drawn this wide, so that they show.
const THINNEST = 1.5;
// The summary goes on lines of about this many characters, so that the
// drawing stays narrow enough to stand beside ours.
const SUMMARY_CHARACTERS = 36;
const SUMMARY_LINE = 17;

// `text` in lines of about `most` characters, broken after its commas and
// its colon.
function wrapped(text, most) {
  const lines = [];
  for (const piece of text.split(/(?<=[,:]) /)) {
    const last = lines.length - 1;
    if (last >= 0 && lines[last].length + 1 + piece.length <= most) {
      lines[last] += ` ${piece}`;
    } else {
      lines.push(piece);
    }
  }
  return lines;
}

// A count with its thousands marked, "1,998" (toLocaleString loads the
// locale's data on first use, which holds the page's thread for tens of
// milliseconds).
export const counted = (count) => String(count).replace(/\B(?=(\d{3})+(?!\d))/g, ",");

// What a bar says to a screen reader, and under it to the eye.
function positionsText(block) {
  const last = block.first_position + block.count - 1;
  return block.count === 1
    ? `position ${counted(block.first_position)}`
    : `positions ${counted(block.first_position)} to ${counted(last)}`;
}

function freeText(block) {
  return `${counted(block.free_before)} free before, ${counted(block.free_after)} after`;
}

// Whether a held block holds position `located`.
function holds(block, located) {
  return (
    block.kind === "held" &&
    located !== null &&
    located >= block.first_position &&
    located < block.first_position + block.count
  );
}

// The widths of the label column and of the bars, from the longest text.
function geometry(compare) {
  let label = 0;
  // The texts that start at the left edge, and those under the bars.
  const summary = wrapped(compare.summary, SUMMARY_CHARACTERS);
  const left = Math.max(compare.capacity_text.length, ...summary.map((line) => line.length)) * CHARACTER_WIDTH;
  let under = 0;
  for (const block of compare.blocks) {
    if (block.kind === "left out") {
      under = Math.max(under, block.place.length * CHARACTER_WIDTH);
    } else {
      label = Math.max(label, block.place.length);
      if (block.kind === "held") {
        under = Math.max(under, Math.max(positionsText(block).length, freeText(block).length) * SMALL_CHARACTER_WIDTH);
      }
    }
  }
  const labelWidth = Math.max(MIN_LABEL_WIDTH, Math.ceil(label * CHARACTER_WIDTH) + 10);
  const barWidth = Math.max(MIN_BAR_WIDTH, Math.ceil(under) + 4, Math.ceil(left) + 6 - labelWidth);
  return { labelWidth, barWidth, width: labelWidth + barWidth + 12, summary };
}

// One block's bar at height y: the whole capacity, and for a held block
// the part that holds elements, where it lies in the block; the position
// located marked in its block.
function bar(block, y, compare, size, located) {
  const scale = size.barWidth / compare.capacity;
  const x = size.labelWidth;
  const marked = holds(block, located);
  const parts = [block.place];
  if (block.kind === "held") {
    parts.push(positionsText(block), `${freeText(block)} of ${counted(compare.capacity)} slots`);
  } else {
    parts.push(`allocated, ${counted(compare.capacity)} slots, none holding an element`);
  }
  if (marked) {
    parts.push(`holds position ${counted(located)}`);
  }
  const group = svgElement("g", {
    class: `standard-block ${block.kind === "held" ? "held" : "spare"}${marked ? " located" : ""}`,
    role: "img",
    "aria-label": parts.join(", "),
  });
  group.append(
    svgElement("text", { x: 6, y: y + 15, "font-size": 13, "aria-hidden": "true" }, block.place),
    svgElement("rect", { class: "capacity", x, y, width: size.barWidth, height: BAR_HEIGHT }),
  );
  if (block.kind !== "held") {
    group.append(
      svgElement(
        "text",
        { x: x + 6, y: y + BAR_HEIGHT + 15, "font-size": 12, "aria-hidden": "true" },
        "allocated, holds no element",
      ),
    );
    return group;
  }
  group.append(
    svgElement("rect", {
      class: "elements",
      x: x + block.free_before * scale,
      y,
      width: Math.max(THINNEST, block.count * scale),
      height: BAR_HEIGHT,
    }),
    svgElement(
      "text",
      { x: x + 2, y: y + BAR_HEIGHT + 15, "font-size": 12, "aria-hidden": "true" },
      positionsText(block),
    ),
    svgElement("text", { x: x + 2, y: y + BAR_HEIGHT + 29, "font-size": 12, "aria-hidden": "true" }, freeText(block)),
  );
  if (marked) {
    const at = x + (block.free_before + located - block.first_position + 0.5) * scale;
    group.append(
      svgElement("path", { class: "standard-mark", d: `M ${at} ${y - 1} l -5 -8 h 10 z`, "aria-hidden": "true" }),
    );
  }
  return group;
}

// Draws `compare` into `frame`; `located` is the position a locate marks,
// or null.
export function drawStandard(frame, compare, located = null) {
  const size = geometry(compare);
  const svg = svgElement("svg", { role: "group", "aria-label": compare.description });
  svg.append(
    svgElement(
      "text",
      { x: 6, y: 16, "font-size": 14, "font-weight": "bold", "aria-hidden": "true" },
      compare.capacity_text,
    ),
  );
  let y = 16;
  for (const line of size.summary) {
    y += SUMMARY_LINE;
    svg.append(svgElement("text", { x: 6, y, "font-size": 13, "aria-hidden": "true" }, line));
  }
  y += 20;
  let spareShown = false;
  for (const block of compare.blocks) {
    if (block.kind === "left out") {
      svg.append(
        svgElement(
          "text",
          { class: "standard-left-out", x: size.labelWidth, y: y + 8, "font-size": 13, "aria-hidden": "true" },
          block.place,
        ),
      );
      y += LEFT_OUT_HEIGHT;
      continue;
    }
    if (block.kind === "spare" && !spareShown) {
      spareShown = true;
      y += 8;
      svg.append(
        svgElement(
          "text",
          { class: "standard-spare-heading", x: 6, y: y + 4, "font-size": 13, "aria-hidden": "true" },
          "Spare blocks: allocated, holding no element",
        ),
      );
      y += 16;
    }
    svg.append(bar(block, y, compare, size, located));
    y += ROW_HEIGHT;
  }
  svg.setAttribute("viewBox", `0 0 ${size.width} ${y}`);
  svg.style.setProperty("--drawing-width", String(size.width));
  frame.replaceChildren(svg);
  return svg;
}

// One drawing of `ours` with `theirs` beside it, for a file taken away:
// each keeps its own units, side by side, top-aligned.
export function besideEachOther(ours, theirs) {
  const gap = 24;
  const box = (svg) => svg.getAttribute("viewBox").split(" ").map(Number);
  const [, , oursWidth, oursHeight] = box(ours);
  const [, , theirsWidth, theirsHeight] = box(theirs);
  const both = svgElement("svg", {
    role: "group",
    "aria-label": `${ours.getAttribute("aria-label")} ${theirs.getAttribute("aria-label")}`,
    viewBox: `0 0 ${oursWidth + gap + theirsWidth} ${Math.max(oursHeight, theirsHeight)}`,
  });
  for (const [svg, x, width, height] of [
    [ours, 0, oursWidth, oursHeight],
    [theirs, oursWidth + gap, theirsWidth, theirsHeight],
  ]) {
    const copy = svg.cloneNode(true);
    copy.removeAttribute("style");
    for (const [name, value] of Object.entries({ x, y: 0, width, height })) {
      copy.setAttribute(name, String(value));
    }
    both.append(copy);
  }
  return both;
}
