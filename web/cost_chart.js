// The chart of what the queue costs, drawn from the explorer's answer
// alone (its cost, web/page_cost.h): a bar for each run of blocks, over
// the positions the run holds, as high as the blocks operator[] steps over
// to reach them, rising across a run that stands for many blocks; the
// position located marked; and below, the slots the blocks allocate, those
// held filled. The words beside it and its table are the answer's own.
// Only the sizes are worked out here.

import { svgElement } from "page/drawing.js";

// The drawing's units: a phone's width, so that its 12-unit text stays
// readable there.
const WIDTH = 340;
// Room at the left for the most steps, up to a million blocks.
const LEFT = 56;
const RIGHT = WIDTH - 8;
// The heading at the top, then the position located, then the bars.
const HEADING = 12;
const TOP = 36;
const BOTTOM = 116;
const AXIS_TEXT = BOTTOM + 15;
const MEMORY_HEADING = BOTTOM + 36;
const MEMORY_TOP = BOTTOM + 42;
const MEMORY_HEIGHT = 16;
const HEIGHT = MEMORY_TOP + MEMORY_HEIGHT + 6;
// Bars of no step are drawn this high, so that they show.
const LOWEST_BAR = 2;

const byId = (id) => document.getElementById(id);

// Where a position and a number of steps fall in the drawing.
function scales(cost) {
  const positions = cost.runs.length === 0 ? 1 : cost.runs.at(-1).last_position + 1;
  const x = (position) => LEFT + (position / positions) * (RIGHT - LEFT);
  const y = (steps) =>
    BOTTOM - Math.max(LOWEST_BAR, cost.most_steps === 0 ? 0 : (steps / cost.most_steps) * (BOTTOM - TOP));
  return { x, y };
}

function axes(cost, { x }) {
  const group = svgElement("g", { class: "axes" });
  const last = cost.runs.length === 0 ? 0 : cost.runs.at(-1).last_position;
  group.append(
    svgElement("path", { d: `M ${LEFT} ${TOP - 4} V ${BOTTOM} H ${RIGHT}` }),
    svgElement("text", { x: 4, y: HEADING, "font-size": 12 }, "blocks stepped over"),
    svgElement("text", { x: LEFT - 4, y: TOP + 4, "font-size": 12, "text-anchor": "end" }, cost.most_steps),
    svgElement("text", { x: LEFT - 4, y: BOTTOM, "font-size": 12, "text-anchor": "end" }, 0),
    svgElement("text", { x: LEFT, y: AXIS_TEXT, "font-size": 12 }, 0),
    svgElement("text", { x: (LEFT + RIGHT) / 2, y: AXIS_TEXT, "font-size": 12, "text-anchor": "middle" }, "position"),
  );
  if (cost.runs.length > 0) {
    group.append(svgElement("text", { x: x(last + 1), y: AXIS_TEXT, "font-size": 12, "text-anchor": "end" }, last));
  }
  return group;
}

// A run's bar: flat for one block, rising from its first block's steps to
// its last's for many.
function bar(run, { x, y }, located) {
  const left = x(run.first_position);
  const right = Math.max(left + 0.5, x(run.last_position + 1) - 0.5);
  return svgElement("path", {
    class: `bar${located ? " located" : ""}`,
    d: `M ${left} ${BOTTOM} V ${y(run.first_steps)} L ${right} ${y(run.last_steps)} V ${BOTTOM} Z`,
  });
}

function locatedMark(cost, { x, y }) {
  const at = x(cost.located_position + 0.5);
  const group = svgElement("g", { class: "located-mark" });
  const rightHalf = at > (LEFT + RIGHT) / 2;
  group.append(
    svgElement("path", { d: `M ${at} ${TOP - 6} V ${BOTTOM}` }),
    svgElement("circle", { cx: at, cy: y(cost.located_steps), r: 3.5 }),
    svgElement(
      "text",
      { x: rightHalf ? at - 5 : at + 5, y: TOP - 10, "font-size": 12, "text-anchor": rightHalf ? "end" : "start" },
      `${cost.located_position}: ${cost.located_steps}`,
    ),
  );
  return group;
}

// The slots allocated, left to right: those free before the front, those
// held, those free after the back.
function memory(cost) {
  const group = svgElement("g", { class: "memory" });
  group.append(svgElement("text", { x: 4, y: MEMORY_HEADING, "font-size": 12 }, "slots allocated"));
  if (cost.slots_allocated === 0) {
    return group;
  }
  const width = (slots) => (slots / cost.slots_allocated) * (RIGHT - LEFT);
  let left = LEFT;
  for (const [slots, kind] of [
    [cost.free_at_front, "free"],
    [cost.slots_held, "held"],
    [cost.free_at_back, "free"],
  ]) {
    if (slots > 0) {
      group.append(
        svgElement("rect", { class: kind, x: left, y: MEMORY_TOP, width: width(slots), height: MEMORY_HEIGHT }),
      );
    }
    left += width(slots);
  }
  return group;
}

function tableRows(cost) {
  return cost.runs.map((run) => {
    const row = document.createElement("tr");
    const located =
      cost.located && run.first_position <= cost.located_position && cost.located_position <= run.last_position;
    if (located) {
      row.className = "located";
    }
    for (const text of [run.positions, run.blocks, run.steps]) {
      const cell = document.createElement("td");
      cell.textContent = text;
      row.append(cell);
    }
    return row;
  });
}

// Draws the chart of `cost` with its words and its table.
export function drawCost(cost) {
  const scale = scales(cost);
  // The chart's text alternative is the answer's description; its table
  // below tells the same run by run.
  const svg = svgElement("svg", { role: "img", "aria-label": cost.description, viewBox: `0 0 ${WIDTH} ${HEIGHT}` });
  const bars = svgElement("g", { class: "bars" });
  for (const run of cost.runs) {
    const located =
      cost.located && run.first_position <= cost.located_position && cost.located_position <= run.last_position;
    bars.append(bar(run, scale, located));
  }
  svg.append(axes(cost, scale), bars, memory(cost));
  if (cost.located) {
    svg.append(locatedMark(cost, scale));
  }
  byId("cost-chart").replaceChildren(svg);
  byId("cost-located").textContent = cost.located_text;
  byId("cost-memory").textContent = cost.memory;
  byId("cost-summarised").textContent = cost.summarised;
  byId("cost-rows").replaceChildren(...tableRows(cost));
}
