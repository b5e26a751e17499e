// The list of the session's lines, without a browser: which lines are put
// in the document for where the list is scrolled, where it scrolls to show
// a line, and where each key moves.
"use strict";

const assert = require("node:assert/strict");
const { before, test } = require("node:test");
const { importPageModule } = require("./page_module");

let list;
let line;
before(async () => {
  list = await importPageModule("session_list.js");
  line = list.LINE_HEIGHT;
});

test("only the lines in sight and ten beyond them at each side are drawn, however long the session", () => {
  const CASES = [
    // count, scrolled to (in lines), lines in sight, first and last drawn
    [0, 0, 10, 0, 0],
    [5, 0, 10, 0, 5],
    [50_000, 0, 10, 0, 20],
    [50_000, 100, 10, 90, 120],
    [50_000, 49_990, 10, 49_980, 50_000],
  ];
  for (const [count, at, sight, first, last] of CASES) {
    assert.deepEqual(list.linesToDraw(count, at * line, sight * line), { first, last }, `${count} lines, at ${at}`);
  }
  // Scrolled to half a line: the line cut at the top is drawn too.
  assert.deepEqual(list.linesToDraw(1000, 100.5 * line, 10 * line), { first: 90, last: 121 });
});

test("the list scrolls to a line out of sight, centring it as near as the ends allow, and not to one in sight", () => {
  const sight = 10 * line;
  const CASES = [
    // line shown, count, scrolled to (in lines), scrolled to after (in lines)
    [0, 100, 40, 40],
    [45, 100, 40, 40],
    [50, 100, 40, 40],
    [51, 100, 40, 45.5],
    [80, 100, 0, 74.5],
    [1, 100, 40, 0],
    [100, 100, 0, 90],
    [3, 5, 0, 0],
  ];
  for (const [shown, count, at, to] of CASES) {
    assert.equal(list.scrollFor(shown, count, at * line, sight), to * line, `line ${shown} of ${count}, at ${at}`);
  }
});

test("the arrow keys, Page Up and Down, Home and End move along the lines and stop at their ends", () => {
  const CASES = [
    ["ArrowUp", 5, 10, 4],
    ["ArrowUp", 0, 10, 0],
    ["ArrowDown", 5, 10, 6],
    ["ArrowDown", 10, 10, 10],
    ["PageUp", 15, 20, 5],
    ["PageUp", 4, 20, 0],
    ["PageDown", 15, 20, 20],
    ["Home", 7, 10, 0],
    ["End", 3, 10, 10],
    ["Enter", 3, 10, null],
    ["a", 3, 10, null],
    ["toString", 3, 10, null],
  ];
  for (const [key, shown, count, after] of CASES) {
    assert.equal(list.lineAfterKey(key, shown, count), after, `${key} at ${shown} of ${count}`);
  }
});
