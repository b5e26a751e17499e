// Commands without typing: each button runs its command as a typed line,
// which the session lists in the terminal's words, and a slot clicked or
// chosen from the keyboard runs locate for the position the explorer gave it.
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

  test("a slot clicked, or chosen with the keyboard, runs locate for its position", async () => {
    const page = await openPage(browser);
    // The front starts mid-block: -1 is at position 0, and 12 at position 15.
    await typeLine(page, "push_back 0..29");
    await typeLine(page, "push_front -3..-1");
    const before = await answered(page);
    await (await slotHolding(page, 12)).click();
    await settled(page, before);
    assert.equal((await sessionLines(page)).at(-1), "locate 15");
    assert.ok((await marks(page)).includes("position 15"));

    const slot = await slotHolding(page, -3);
    assert.equal(await slot.evaluate((node) => node.tabIndex), 0, "a slot held is in the order of the Tab key");
    await slot.evaluate((node) => node.focus());
    await pressKey(page, "Enter");
    assert.equal((await sessionLines(page)).at(-1), "locate 2");
    assert.ok((await marks(page)).includes("position 2"));
  });
});
