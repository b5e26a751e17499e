// Typing the terminal explorer's commands into the page: the same queue,
// drawn; the same narration, locate lines and messages as at the terminal.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  launch, openPage, typeLine, drawnBlocks, releasedBlocks, marks, summary, linesOf, refusal, terminalExplorer, terminalNarration,
  FIRST_QUEUE,
} = require("./support");

const free = (slots) => slots.map((slot) => `slot ${slot}: free`);
const held = (first, values) => values.map((value, at) => `slot ${first + at}: ${value}`);
const range = (first, last) => Array.from({ length: last - first + 1 }, (_, at) => first + at);

// The report's first queue: 36 elements in five blocks, head_pos 5, tail_pos
// 0; the blocks named in the order they were opened.
const FIRST_LAYOUT = [
  { label: "block 0 #5", slots: [...free(range(0, 4)), ...held(5, [-14, -15, -16, -17, -18])] },
  { label: "block 1 #3", slots: held(0, [-19, -20, -1, -2, -3, -4, -5, -6, -7, -8]) },
  { label: "block 2 #1", slots: held(0, range(0, 9)) },
  { label: "block 3 #2", slots: held(0, [10, 11, 12, 13, 14, 20, 21, 22, 23, 24]) },
  { label: "block 4 #4", slots: [...held(0, [25]), ...free(range(1, 9))] },
];

// Block labels without what the last line did to them.
const plainBlocks = (blocks) => blocks.map(({ label, slots }) => ({ label: label.replace(/,.*$/, ""), slots }));

describe("the command box", () => {
  let browser;
  let page;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("the report's first queue is drawn block by block, slot by slot, with its marks", async () => {
    page = await openPage(browser);
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    assert.deepEqual(plainBlocks(await drawnBlocks(page)), FIRST_LAYOUT);
    assert.deepEqual(await marks(page), ["head_pos 5", "tail_pos 0"]);
    assert.equal(await summary(page), "len 36, nblocks 5");
    assert.deepEqual(page.errors, []);
  });

  test("a block opened by the last line is marked as new, and only that one", async () => {
    const opened = (await drawnBlocks(page)).filter((block) => block.label.includes("opened"));
    assert.deepEqual(opened.map((block) => block.label), ["block 0 #5, opened"]);
  });

  // Each line opens or releases a block at one end; the narration must be
  // the terminal's, line for line.
  const NARRATED = [...FIRST_QUEUE, "pop_front 5", "pop_back", "push_back 26..40", "pop_front 12", "clear"];
  const LEAVING = { "pop_front 5": ["block 0 #5, released"], "pop_back": ["block 3 #4, released"], "push_back 26..40": [] };
  test("after every change the narration is the terminal's, at both ends", async () => {
    const expected = terminalNarration(NARRATED);
    page = await openPage(browser);
    for (const [at, line] of NARRATED.entries()) {
      await typeLine(page, line);
      assert.deepEqual(await linesOf(page, "What happened"), expected[at], `after ${line}`);
      if (line in LEAVING) {
        assert.deepEqual(await releasedBlocks(page), LEAVING[line], `the block that ${line} released is seen leaving`);
      }
    }
    assert.match(expected[4].join("\n"), /released block #5 at the front/);
    assert.match(expected[5].join("\n"), /released block #4 at the back/);
    assert.match(expected[6].join("\n"), /opened 2 blocks at the back/);
  });

  test("a refused line shows the terminal's message beside the box and changes nothing", async () => {
    page = await openPage(browser);
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    const refused = ["pop_front 37", "at 36", "push_back 1..x", "frobnicate"];
    const terminal = terminalExplorer([...FIRST_QUEUE, ...refused]).stderr.trim().split("\n");
    for (const [at, line] of refused.entries()) {
      await typeLine(page, line);
      assert.equal(`line ${FIRST_QUEUE.length + at + 1}: ${await refusal(page)}`, terminal[at]);
      assert.deepEqual(plainBlocks(await drawnBlocks(page)), FIRST_LAYOUT, `after ${line}`);
      assert.equal(await summary(page), "len 36, nblocks 5");
    }
    const box = await page.$("aria/Command line");
    assert.equal(await box.evaluate((input) => input.value), "frobnicate", "the refused line stays in the box");
    assert.equal(await box.evaluate((input) => input.getAttribute("aria-invalid")), "true");
    await typeLine(page, "size");
    assert.equal(await refusal(page), "", "the message goes with the next good line");
    assert.deepEqual(await linesOf(page, "Printed output"), ["36"]);
  });

  test("help lists the commands as the terminal does", async () => {
    await typeLine(page, "help");
    const terminal = terminalExplorer(["help"]).stdout.split("\n").filter((line) => line !== "");
    assert.deepEqual(await linesOf(page, "Printed output"), terminal);
  });

  test("Up and Down walk the lines typed", async () => {
    page = await openPage(browser);
    for (const line of ["push_back 1", "push_back 2", "pop_back 9"]) {
      await typeLine(page, line);
    }
    const box = await page.$("aria/Command line");
    const value = () => box.evaluate((input) => input.value);
    await box.evaluate((input) => { input.value = ""; });
    await page.keyboard.press("ArrowUp");
    assert.equal(await value(), "pop_back 9");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("ArrowUp");
    assert.equal(await value(), "push_back 1");
    await page.keyboard.press("ArrowDown");
    assert.equal(await value(), "push_back 2");
    await page.keyboard.press("Enter");
    assert.equal(await summary(page), "len 3, nblocks 1");
  });

  // Positions in the first block, in a middle block and at the back.
  for (const position of [3, 27, 35]) {
    test(`locate ${position} gives the terminal's arithmetic and marks the blocks stepped over and the slot`, async () => {
      page = await openPage(browser);
      for (const line of FIRST_QUEUE) {
        await typeLine(page, line);
      }
      await typeLine(page, `locate ${position}`);
      const printed = terminalExplorer([...FIRST_QUEUE, `locate ${position}`]).stdout.split("\n");
      const arithmetic = printed.slice(0, printed.findIndex((line) => line.startsWith("len ")));
      assert.deepEqual(await linesOf(page, "Locate arithmetic"), arithmetic);
      const [, blockNo, slot] = arithmetic.at(-1).match(/block (\d+), slot (\d+)$/);
      const blocks = await drawnBlocks(page);
      const stepped = blocks.filter((block) => block.label.includes("stepped over")).map((block) => block.label);
      assert.deepEqual(stepped, blocks.slice(0, Number(blockNo) + 1).map((block) => block.label));
      const located = blocks.flatMap((block) => block.slots.filter((label) => label.endsWith(`position ${position}`)));
      assert.equal(located.length, 1);
      assert.match(located[0], new RegExp(`^slot ${slot}: `));
      assert.deepEqual(await marks(page), ["head_pos 5", `position ${position}`, "tail_pos 0"]);
    });
  }

  test("with motion allowed, the walk of operator[] marks the blocks one after another", async () => {
    page = await openPage(browser, { reducedMotion: false });
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    await typeLine(page, "locate 35");
    const seen = new Set();
    for (let tries = 0; tries < 200 && !seen.has(5); tries += 1) {
      const blocks = await drawnBlocks(page);
      seen.add(blocks.filter((block) => block.label.includes("stepped over")).length);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.deepEqual([...seen].sort(), [1, 2, 3, 4, 5], "each block of the walk was marked in turn");
  });

  test("with motion allowed, the walk to the back of a million elements crosses the blocks left out at once", async () => {
    page = await openPage(browser, { reducedMotion: false });
    await typeLine(page, "push_back 1..1000000");
    await typeLine(page, "locate 999999");
    const printed = terminalExplorer(["push_back 1..1000000", "locate 999999"]).stdout.split("\n");
    const arithmetic = printed.slice(0, printed.findIndex((line) => line.startsWith("len ")));
    assert.deepEqual(await linesOf(page, "Locate arithmetic"), arithmetic);
    const leftOut = () => page.evaluate(() => [...document.querySelectorAll("svg text")]
      .map((text) => text.textContent).find((text) => text.includes("left out")));
    // Each drawn row is a step; the blocks left out between them are one.
    let crossing = false;
    for (let tries = 0; tries < 300 && !(await marks(page)).includes("position 999999"); tries += 1) {
      crossing = crossing || (await leftOut()).endsWith("operator[] steps over them");
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.ok(crossing, "the line for the blocks left out was marked as the walk crossed it");
    assert.deepEqual(await marks(page), ["head_pos 0", "position 999999", "tail_pos 9"]);
    const [, slot] = arithmetic.at(-1).match(/slot (\d+)$/);
    const located = (await drawnBlocks(page)).flatMap((block) => block.slots.filter((label) => label.endsWith("position 999999")));
    assert.deepEqual(located, [`slot ${slot}: 1000000, position 999999`]);
  });

  test("a line that runs out of memory is refused as at the terminal, and the page goes on", async () => {
    page = await openPage(browser, { smallMemory: true });
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    const tooMany = "push_back 1..9000000";
    const terminal = terminalExplorer([...FIRST_QUEUE, tooMany, "size"], { memoryKiB: 60000 });
    assert.match(terminal.stderr, /out of memory/, "the terminal, in 60 MB, runs out of memory too");
    await typeLine(page, tooMany);
    assert.equal(`line ${FIRST_QUEUE.length + 1}: ${await refusal(page)}\n`, terminal.stderr);
    assert.deepEqual(plainBlocks(await drawnBlocks(page)), FIRST_LAYOUT);
    await typeLine(page, "size");
    assert.deepEqual(await linesOf(page, "Printed output"), terminal.stdout.trim().split("\n"));
    assert.deepEqual(page.errors, []);
  });
});
