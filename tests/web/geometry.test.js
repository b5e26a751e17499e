// Where the picture draws what matters, measured on the screen: each mark's
// caret centred under the slot its field names, a released block drawn on
// the side of the queue it left from, the slot located marked apart from
// the others. Labels alone would pass a caret drawn under the wrong slot.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const { launch, openPage, typeLine, FIRST_QUEUE } = require("./support");

// The picture as drawn on the screen, in CSS pixels: each block row by its
// label (a block leaving by the label it had), with its slots by their
// labels, and each mark by its label with the box of its caret.
async function drawing(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, right, top, bottom } = element.getBoundingClientRect();
      return { left, right, top, bottom, middle: (left + right) / 2 };
    };
    const svg = document.querySelector("figure svg");
    const rows = [...svg.querySelectorAll('[role="group"][aria-label^="block "], [data-label]')].map((row) => ({
      label: row.getAttribute("aria-label") ?? row.dataset.label,
      box: box(row.querySelector("rect")),
      slots: [...row.querySelectorAll('[role="img"]')].map((slot) => ({
        label: slot.getAttribute("aria-label"),
        box: box(slot.querySelector("rect")),
        outline: ((style) => `${style.stroke} ${style.strokeWidth}`)(getComputedStyle(slot.querySelector("rect"))),
      })),
    }));
    const marks = [...svg.querySelectorAll('[role="img"]')]
      .filter((mark) => !mark.getAttribute("aria-label").startsWith("slot "))
      .map((mark) => ({ label: mark.getAttribute("aria-label"), caret: box(mark.querySelector("path")) }));
    return { rows, marks };
  });
}

// The live row that a mark stands under: the last one whose top is above
// the mark's caret.
function rowAbove(rows, mark) {
  const above = rows.filter((row) => !row.label.startsWith("#") && row.box.top < mark.caret.top);
  return above.at(-1);
}

// Checks that every mark's caret is centred under the slot its label
// names ("head_pos 5", "tail_pos 0", "position 27" for the slot that
// holds it), between its row and the next.
function assertCaretsUnderTheirSlots({ rows, marks }, expected, where) {
  assert.deepEqual(
    marks.map((mark) => mark.label),
    expected.map(([label]) => label),
    where,
  );
  for (const [label, place, slotNumber] of expected) {
    const mark = marks.find((each) => each.label === label);
    const row = rowAbove(rows, mark);
    assert.ok(row.label.startsWith(`${place} `), `${where}: ${label} is drawn under ${row.label}, not ${place}`);
    const slot = row.slots.find((each) => each.label.startsWith(`slot ${slotNumber}:`));
    assert.ok(
      Math.abs(mark.caret.middle - slot.box.middle) < 1,
      `${where}: the caret of ${label} is centred at x ${mark.caret.middle}, slot ${slotNumber} of ${place} at ${slot.box.middle}`,
    );
    assert.ok(mark.caret.top >= slot.box.bottom, `${where}: the caret of ${label} is under its slot`);
    assert.ok(mark.caret.left >= slot.box.left && mark.caret.right <= slot.box.right, `${where}: within the slot`);
  }
}

describe("the geometry of the picture", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  for (const [width, height] of [
    [1200, 900],
    [375, 667],
  ]) {
    test(`at ${width} px wide, each caret is centred under the slot its field names`, async () => {
      const page = await openPage(browser, { width, height });
      await typeLine(page, "push_back 1..12");
      assertCaretsUnderTheirSlots(
        await drawing(page),
        [
          ["head_pos 0", "block 0", 0],
          ["tail_pos 1", "block 1", 1],
        ],
        "push_back 1..12",
      );
      for (const line of ["clear", ...FIRST_QUEUE]) {
        await typeLine(page, line);
      }
      assertCaretsUnderTheirSlots(
        await drawing(page),
        [
          ["head_pos 5", "block 0", 5],
          ["tail_pos 0", "block 4", 0],
        ],
        "the report's first queue",
      );
      await typeLine(page, "locate 27");
      assertCaretsUnderTheirSlots(
        await drawing(page),
        [
          ["head_pos 5", "block 0", 5],
          ["position 27", "block 3", 2],
          ["tail_pos 0", "block 4", 0],
        ],
        "locate 27",
      );
    });
  }

  test("the slot located is drawn apart from the others, and only that one", async () => {
    const page = await openPage(browser);
    for (const line of [...FIRST_QUEUE, "locate 27"]) {
      await typeLine(page, line);
    }
    const slots = (await drawing(page)).rows.flatMap((row) => row.slots);
    const located = slots.filter((slot) => slot.label.includes("position 27"));
    assert.deepEqual(
      located.map((slot) => slot.label),
      ["slot 2: 12, position 27"],
    );
    const others = new Set(
      slots.filter((slot) => slot !== located[0] && !slot.label.endsWith("free")).map((slot) => slot.outline),
    );
    assert.equal(others.size, 1, `every other slot held is outlined alike: ${[...others].join(", ")}`);
    assert.ok(!others.has(located[0].outline), `the slot located is outlined ${located[0].outline}, as the others are`);
  });

  // pop_front 5 releases the first block, pop_back the last: each leaves
  // from its end, and is drawn beyond that end of the queue.
  for (const [line, leaving, side] of [
    ["pop_front 5", "#5, released from the front", "front"],
    ["pop_back", "#4, released from the back", "back"],
  ]) {
    test(`the block that ${line} releases is drawn at the ${side}, beyond the queue's first or last block`, async () => {
      const page = await openPage(browser);
      for (const each of [...FIRST_QUEUE, line]) {
        await typeLine(page, each);
      }
      const { rows } = await drawing(page);
      const released = rows.filter((row) => row.label.startsWith("#"));
      assert.deepEqual(
        released.map((row) => row.label),
        [leaving],
      );
      const live = rows.filter((row) => !row.label.startsWith("#"));
      assert.equal(live.length, 4, "four blocks stay");
      if (side === "front") {
        assert.ok(released[0].box.bottom <= live[0].box.top, `drawn above ${live[0].label}`);
      } else {
        assert.ok(released[0].box.top >= live.at(-1).box.bottom, `drawn below ${live.at(-1).label}`);
      }
      assert.equal(released[0].box.left, live[0].box.left, "in the column of the blocks");
    });
  }
});
