// Commands without typing: each button runs its command as a typed line,
// which the session lists in the terminal's words; a random example runs
// lines chosen by a seed, the same for the same seed; and a slot clicked or
// chosen from the keyboard, the held slots being one stop of the Tab key,
// runs locate for the position the explorer gave it.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  launch,
  openPage,
  answered,
  settled,
  typeLine,
  press,
  pressKey,
  sessionLines,
  marks,
  summary,
  linesOf,
  terminalExplorer,
  textOf,
  refusal,
  FIRST_QUEUE,
} = require("./support");

// Each button in turn, with the value in the field when it has one, and the
// line the session must then show.
const PRESSES = [
  { button: "push_back", value: "7", line: "push_back 7" },
  { button: "push_back", value: " 8 ", line: "push_back 8" },
  { button: "push_front", value: "-3", line: "push_front -3" },
  { button: "pop_back", value: "99", line: "pop_back" },
  { button: "pop_front", value: "", line: "pop_front" },
];

async function setValue(page, value) {
  const field = await page.$("aria/Value to push");
  await field.click({ clickCount: 3 });
  await page.keyboard.press("Backspace");
  await field.type(value);
}

// The slot drawn with that element.
async function slotHolding(page, value) {
  const all = await page.$$('figure svg [role="img"][aria-label^="slot "]');
  for (const each of all) {
    const label = await each.evaluate((node) => node.getAttribute("aria-label"));
    if (new RegExp(`^slot \\d+: ${value}(,|$)`).test(label)) {
      return each;
    }
  }
  throw new Error(`no slot holds ${value}`);
}

// The label of the element that has the focus.
async function focusedLabel(page) {
  return page.evaluate(() => document.activeElement.getAttribute("aria-label") || document.activeElement.textContent);
}

// Comes back with Shift+Tab from the control after the picture (the cost
// chart's, shown) to the slot that is its stop, then presses `key` there;
// the label of the slot focused.
async function focusedSlot(page, key) {
  const after = await page.$("aria/The chart as a table");
  await after.evaluate((node) => node.focus());
  await shiftTab(page);
  await page.keyboard.press(key);
  return focusedLabel(page);
}

async function shiftTab(page) {
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
}

describe("commands without typing", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("each button runs its command, listed in the session as typed", async () => {
    const page = await openPage(browser);
    await typeLine(page, "push_back 1..12");
    for (const { button, value, line } of PRESSES) {
      await setValue(page, value);
      await press(page, button);
      const lines = await sessionLines(page);
      assert.equal(lines.at(-1), line, `${button} with ${JSON.stringify(value)}`);
    }
    const lines = await sessionLines(page);
    await typeLine(page, "list");
    const terminal = terminalExplorer([...lines, "list"])
      .stdout.split("\n")
      .filter((text) => text !== "");
    const listed = await linesOf(page, "Printed output");
    assert.deepEqual(terminal.slice(-listed.length), listed, "the queue is the terminal's after the same lines");

    await press(page, "clear");
    assert.equal((await sessionLines(page)).at(-1), "clear");
    assert.equal(await summary(page), "len 0, nblocks 0");
  });

  test("a value the explorer refuses is told as a typed line's would be, and changes nothing", async () => {
    const page = await openPage(browser);
    await typeLine(page, "push_back 1");
    await setValue(page, "ten");
    await press(page, "push_back");
    assert.deepEqual(await sessionLines(page), ["push_back 1"]);
    const message = await page.$eval("[role=alert]", (node) => node.textContent);
    await typeLine(page, "push_back ten");
    assert.equal(await page.$eval("[role=alert]", (node) => node.textContent), message);
    assert.notEqual(message, "");
  });

  test("a random example runs its lines as typed, the same for the same seed, to the terminal's queue", async () => {
    const examples = async () => {
      const page = await openPage(browser, { fragment: "?example-seed=7" });
      for (const line of FIRST_QUEUE) {
        await typeLine(page, line);
      }
      const purposes = [];
      for (let example = 0; example < 4; example += 1) {
        await press(page, "Random example");
        purposes.push(await textOf(page, "What the example shows"));
      }
      return { page, lines: (await sessionLines(page)).slice(FIRST_QUEUE.length), purposes };
    };
    const { page, lines, purposes } = await examples();
    assert.ok(lines.length >= 4, `four examples ran ${JSON.stringify(lines)}`);
    for (const purpose of purposes) {
      assert.ok(
        lines.some((line) => purpose.startsWith(`${line}:`) || purpose.startsWith(`${line} `)),
        `${purpose} names a line it ran`,
      );
    }
    await typeLine(page, "list");
    const terminal = terminalExplorer([...FIRST_QUEUE, ...lines, "list"])
      .stdout.split("\n")
      .filter((text) => text !== "");
    const listed = await linesOf(page, "Printed output");
    assert.deepEqual(terminal.slice(-listed.length), listed, "the queue is the terminal's after the same lines");
    assert.deepEqual((await examples()).lines, lines, "the same seed gives the same examples");
  });

  test("a seed in the address that is no seed is passed over for a random one", async () => {
    for (const seed of ["abc", "-1", "4294967296", "1.5", ""]) {
      const page = await openPage(browser, { fragment: `?example-seed=${seed}` });
      await press(page, "Random example");
      const lines = await sessionLines(page);
      assert.ok(lines.length > 0, `an example ran with the seed ${JSON.stringify(seed)}`);
      assert.ok((await textOf(page, "What the example shows")).startsWith(lines[0]), seed);
      assert.equal(await refusal(page), "", seed);
      assert.deepEqual(page.errors, [], seed);
    }
  });

  test("a slot clicked, or chosen with the keyboard, runs locate for its position", async () => {
    const page = await openPage(browser, { costChart: true });
    // The front starts mid-block: -1 is at position 0, and 12 at position 15.
    await typeLine(page, "push_back 0..29");
    await typeLine(page, "push_front -3..-1");
    const before = await answered(page);
    await (await slotHolding(page, 12)).click();
    await settled(page, before);
    assert.equal((await sessionLines(page)).at(-1), "locate 15");
    assert.ok((await marks(page)).includes("position 15"));

    await focusedSlot(page, "Home");
    for (let at = 0; at < 2; at += 1) {
      await page.keyboard.press("ArrowRight");
    }
    assert.match(await focusedLabel(page), /^slot 9: -3$/, "Right moves to the slot after");
    await pressKey(page, "Enter");
    assert.equal((await sessionLines(page)).at(-1), "locate 2");
    assert.ok((await marks(page)).includes("position 2"));
    assert.match(await focusedLabel(page), /^slot 9: -3, position 2$/, "the slot keeps the focus once drawn again");
    await page.keyboard.press("ArrowLeft");
    await pressKey(page, " ");
    assert.equal((await sessionLines(page)).at(-1), "locate 1", "Space runs locate as Enter does");
  });

  test("the held slots are one stop of the Tab key, moved among with the arrows, Home and End", async () => {
    const page = await openPage(browser, { costChart: true });
    await typeLine(page, "push_back 0..29");
    await typeLine(page, "push_front -3..-1");
    const stops = await page.$$eval('figure svg [role="img"][aria-label^="slot "]', (slots) =>
      slots.filter((slot) => slot.tabIndex === 0).map((slot) => slot.getAttribute("aria-label")),
    );
    assert.deepEqual(stops, ["slot 7: -1"], "one slot held is a stop, the front element's at first");

    assert.equal(await focusedSlot(page, "Home"), "slot 7: -1", "Shift+Tab from the next control reaches the slots");
    await shiftTab(page);
    assert.doesNotMatch(await focusedLabel(page), /^slot /, "the next Shift+Tab leaves them");
    await page.keyboard.press("Tab");
    assert.equal(await focusedLabel(page), "slot 7: -1", "Tab comes back to the slot that has the stop");

    // Each key from where the one before left the focus.
    const moves = [
      { key: "ArrowLeft", slot: "slot 7: -1", why: "Left stays on the first slot" },
      { key: "End", slot: "slot 9: 29", why: "End goes to the back element" },
      { key: "ArrowRight", slot: "slot 9: 29", why: "Right stays on the last slot" },
      { key: "ArrowLeft", slot: "slot 8: 28", why: "Left moves to the slot before" },
      { key: "Home", slot: "slot 7: -1", why: "Home goes to the front element" },
      { key: "ArrowRight", slot: "slot 8: -2", why: "Right moves on within a block" },
      { key: "ArrowRight", slot: "slot 9: -3", why: "Right moves on" },
      { key: "ArrowRight", slot: "slot 0: 0", why: "Right crosses to the next block" },
    ];
    for (const { key, slot, why } of moves) {
      await page.keyboard.press(key);
      assert.equal(await focusedLabel(page), slot, why);
    }
    const stopsNow = await page.$$eval('figure svg [role="img"][aria-label^="slot "]', (slots) =>
      slots.filter((each) => each.tabIndex === 0).map((each) => each.getAttribute("aria-label")),
    );
    assert.deepEqual(stopsNow, ["slot 0: 0"], "the stop goes with the focus");
    await typeLine(page, "push_back 30");
    assert.equal(
      await page.$$eval('figure svg [role="img"][aria-label^="slot "]', (slots) =>
        slots
          .filter((each) => each.tabIndex === 0)
          .map((each) => each.getAttribute("aria-label"))
          .join(),
      ),
      "slot 0: 0",
      "the stop stays with its position when the picture is drawn again",
    );
  });
});
