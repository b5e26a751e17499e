// Typing the terminal explorer's commands into the page: the same queue,
// drawn; the same narration, locate lines and messages as at the terminal.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  launch,
  openPage,
  pasteIntoCommandBox,
  sessionLines,
  typeLine,
  drawnBlocks,
  releasedBlocks,
  marks,
  summary,
  linesOf,
  refusal,
  announcement,
  pictureAlternative,
  terminalExplorer,
  terminalNarration,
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
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("the report's first queue is drawn block by block, slot by slot, with its marks", async () => {
    const page = await openPage(browser);
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    assert.deepEqual(plainBlocks(await drawnBlocks(page)), FIRST_LAYOUT);
    assert.deepEqual(await marks(page), ["head_pos 5", "tail_pos 0"]);
    assert.equal(await summary(page), "len 36, nblocks 5");
    assert.deepEqual(page.errors, []);
  });

  test("a block opened by the last line is marked as new, and only that one", async () => {
    const page = await openPage(browser);
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    const opened = (await drawnBlocks(page)).filter((block) => block.label.includes("opened"));
    assert.deepEqual(
      opened.map((block) => block.label),
      ["block 0 #5, opened"],
    );
  });

  // Each line opens or releases a block at one end; the narration must be
  // the terminal's, line for line.
  const NARRATED = [...FIRST_QUEUE, "pop_front 5", "pop_back", "push_back 26..40", "pop_front 12", "clear"];
  const LEAVING = {
    "pop_front 5": ["#5, released from the front"],
    pop_back: ["#4, released from the back"],
    "push_back 26..40": [],
  };
  test("after every change the narration is the terminal's, at both ends", async () => {
    const expected = terminalNarration(NARRATED);
    const page = await openPage(browser);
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

  test("a refused line shows the terminal's message beside the box, clears what the line before said, and changes nothing", async () => {
    const page = await openPage(browser);
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    const refused = ["pop_front 37", "at 36", "push_back 1..x", "frobnicate"];
    const terminal = terminalExplorer([...FIRST_QUEUE, ...refused])
      .stderr.trim()
      .split("\n");
    for (const [at, line] of refused.entries()) {
      await typeLine(page, line);
      assert.equal(`line ${FIRST_QUEUE.length + at + 1}: ${await refusal(page)}`, terminal[at]);
      assert.deepEqual(await linesOf(page, "What happened"), [], "no narration of the line before is left");
      assert.equal(await announcement(page), "", "the message is said once, as the alert beside the box");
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

  test("help lists the terminal's commands but quit and exit, which the page refuses", async () => {
    const page = await openPage(browser);
    await typeLine(page, "help");
    const terminal = terminalExplorer(["help"])
      .stdout.split("\n")
      .filter((line) => line.startsWith("  "));
    const commands = terminal.filter((line) => !/^ {2}(quit|exit)\b/.test(line));
    const shown = await linesOf(page, "Printed output");
    assert.deepEqual(
      shown.filter((line) => line.startsWith("  ")),
      commands,
    );
    assert.equal(commands.length, terminal.length - 2, "quit and exit are the two left out");
    assert.ok(!shown.join("\n").includes("^"), "no caret: the page marks slots with triangles");
    await typeLine(page, "quit");
    assert.equal(await refusal(page), "quit: the page has no session to end; close it to leave");
  });

  test("help wraps inside its box at a phone's width", async () => {
    const page = await openPage(browser, { width: 375, height: 740 });
    await typeLine(page, "help");
    const box = await page.$("aria/Printed output");
    const widths = await box.evaluate((node) => ({ scroll: node.scrollWidth, client: node.clientWidth }));
    assert.ok(widths.scroll <= widths.client, `help is ${widths.scroll} px wide in a box of ${widths.client}`);
  });

  test("Up and Down walk the lines typed", async () => {
    const page = await openPage(browser);
    for (const line of ["push_back 1", "push_back 2", "pop_back 9"]) {
      await typeLine(page, line);
    }
    const box = await page.$("aria/Command line");
    const value = () => box.evaluate((input) => input.value);
    await box.evaluate((input) => {
      input.value = "";
    });
    await page.keyboard.press("ArrowUp");
    assert.equal(await value(), "pop_back 9");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("ArrowUp");
    assert.equal(await value(), "push_back 1");
    await page.keyboard.press("ArrowDown");
    assert.equal(await value(), "push_back 2");
    await typeLine(page, await value());
    assert.equal(await summary(page), "len 3, nblocks 1");
  });

  test("a pasted script runs line by line, and stops at a line refused, which stays in the box", async () => {
    const page = await openPage(browser);
    await pasteIntoCommandBox(page, "push_back 1..12\r\npop_front 3\npop_back 50\npush_back 99\n");
    assert.deepEqual(await sessionLines(page), ["push_back 1..12", "pop_front 3"]);
    assert.equal(
      await refusal(page),
      "line 3 of the paste: pop_back 50: the queue holds 9 elements The line after it did not run.",
    );
    const box = await page.$("aria/Command line");
    assert.equal(await box.evaluate((input) => input.value), "pop_back 50");
  });

  // Positions in the first block, in a middle block and at the back.
  for (const position of [3, 27, 35]) {
    test(`locate ${position} gives the terminal's arithmetic and marks the blocks stepped over, its destination and the slot`, async () => {
      const page = await openPage(browser);
      for (const line of FIRST_QUEUE) {
        await typeLine(page, line);
      }
      await typeLine(page, `locate ${position}`);
      const printed = terminalExplorer([...FIRST_QUEUE, `locate ${position}`]).stdout.split("\n");
      const arithmetic = printed.slice(
        0,
        printed.findIndex((line) => line.startsWith("len ")),
      );
      assert.deepEqual(await linesOf(page, "Locate arithmetic"), arithmetic);
      const [, blockNo, slot] = arithmetic.at(-1).match(/block (\d+), slot (\d+)$/);
      const blocks = await drawnBlocks(page);
      const stepped = blocks.filter((block) => block.label.includes("stepped over")).map((block) => block.label);
      assert.deepEqual(
        stepped,
        blocks.slice(0, Number(blockNo)).map((block) => block.label),
      );
      const destination = blocks.filter((block) => block.label.includes("where operator[] stops"));
      assert.deepEqual(
        destination.map((block) => block.label),
        [blocks[Number(blockNo)].label],
      );
      const located = blocks.flatMap((block) => block.slots.filter((label) => label.endsWith(`position ${position}`)));
      assert.equal(located.length, 1);
      assert.match(located[0], new RegExp(`^slot ${slot}: `));
      assert.deepEqual(await marks(page), ["head_pos 5", `position ${position}`, "tail_pos 0"]);
      assert.equal(await announcement(page), arithmetic.at(-1));
    });
  }

  // The faults the walk had: the destination counted as stepped over, and a
  // block framed that the working does not count.
  for (const [lines, count] of [
    [["push_back 0..35", "push_front -1 -2 -3 -4 -5", "locate 27"], 3],
    [["push_back 1..200", "locate 3"], 0],
  ]) {
    test(`after ${lines.join(", ")} the walk frames as many blocks as the working says, ${count}`, async () => {
      const page = await openPage(browser);
      for (const line of lines) {
        await typeLine(page, line);
      }
      const working = await linesOf(page, "Locate arithmetic");
      assert.match(working.at(-2), count === 0 ? /steps over no block/ : new RegExp(`steps over ${count} blocks`));
      const stepped = (await drawnBlocks(page)).filter((block) => block.label.includes("stepped over"));
      assert.equal(stepped.length, count);
    });
  }

  // The step the walk has made, which the picture's frame tells.
  const walkStep = (page) => page.$eval("#picture", (frame) => Number(frame.dataset.walkStep));

  test("with motion allowed, the walk of operator[] marks the blocks one after another, and then the destination", async () => {
    const page = await openPage(browser, { reducedMotion: false });
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    await typeLine(page, "locate 35");
    const seen = [];
    for (let step = 1; step <= 5; step += 1) {
      await page.waitForFunction((at) => Number(document.querySelector("#picture").dataset.walkStep) >= at, {}, step);
      assert.equal(await walkStep(page), step, "no step is skipped");
      const blocks = await drawnBlocks(page);
      seen.push([
        blocks.filter((block) => block.label.includes("stepped over")).length,
        blocks.filter((block) => block.label.includes("where operator[] stops")).length,
      ]);
    }
    assert.deepEqual(seen, [
      [1, 0],
      [2, 0],
      [3, 0],
      [4, 0],
      [4, 1],
    ]);
  });

  test("Escape skips the walk to its destination", async () => {
    const page = await openPage(browser, { reducedMotion: false });
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    await typeLine(page, "locate 35");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.querySelector("#picture").dataset.walk === "done");
    assert.deepEqual(await marks(page), ["head_pos 5", "position 35", "tail_pos 0"]);
  });

  test("with motion allowed, the walk to the back of a million elements crosses the blocks left out at once", async () => {
    const page = await openPage(browser, { reducedMotion: false });
    await typeLine(page, "push_back 1..1000000");
    await typeLine(page, "locate 999999");
    const printed = terminalExplorer(["push_back 1..1000000", "locate 999999"]).stdout.split("\n");
    const arithmetic = printed.slice(
      0,
      printed.findIndex((line) => line.startsWith("len ")),
    );
    assert.deepEqual(await linesOf(page, "Locate arithmetic"), arithmetic);
    const leftOut = () =>
      page.$eval(".left-out", (line) => ({ text: line.textContent, stepped: line.classList.contains("stepped") }));
    // Blocks 0 to 7 are drawn, then the line for the blocks left out: the
    // ninth step crosses them all.
    await page.waitForFunction(() => Number(document.querySelector("#picture").dataset.walkStep) >= 8);
    assert.deepEqual(await leftOut(), { text: "... 99984 blocks left out: 8 to 99991", stepped: false });
    await page.waitForFunction(() => Number(document.querySelector("#picture").dataset.walkStep) >= 9);
    assert.deepEqual(await leftOut(), { text: "... 99984 blocks left out: 8 to 99991", stepped: true });
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.querySelector("#picture").dataset.walk === "done");
    assert.deepEqual(await marks(page), ["head_pos 0", "position 999999", "tail_pos 9"]);
    const [, slot] = arithmetic.at(-1).match(/slot (\d+)$/);
    const located = (await drawnBlocks(page)).flatMap((block) =>
      block.slots.filter((label) => label.endsWith("position 999999")),
    );
    assert.deepEqual(located, [`slot ${slot}: 1000000, position 999999`]);
  });

  test("locate into a block that the picture would leave out draws it, marked", async () => {
    const page = await openPage(browser);
    await typeLine(page, "push_back 1..1000000");
    await typeLine(page, "locate 500000");
    const blocks = await drawnBlocks(page);
    assert.ok(blocks.some((block) => block.label === "block 50000 #50001, where operator[] stops"));
    assert.ok(
      (await pictureAlternative(page)).includes("blocks left out"),
      "the text alternative tells what is left out",
    );
  });

  test("block labels and the longest values fit their columns", async () => {
    const page = await openPage(browser);
    await typeLine(page, "push_back 1..1000000");
    await typeLine(page, "push_front -2147483648 2147483647");
    const overlaps = await page.evaluate(() => {
      const found = [];
      for (const row of document.querySelectorAll('figure svg [role="group"][aria-label^="block "]')) {
        const texts = [...row.querySelectorAll(":scope > text")];
        const firstSlot = row.querySelector('[role="img"] rect').getBBox();
        for (const text of texts) {
          const box = text.getBBox();
          if (box.x + box.width > firstSlot.x) {
            found.push(`${text.textContent} runs into slot 0`);
          }
        }
        for (const slot of row.querySelectorAll('[role="img"]')) {
          const rect = slot.querySelector("rect").getBBox();
          const text = slot.querySelector("text").getBBox();
          if (text.x < rect.x || text.x + text.width > rect.x + rect.width) {
            found.push(`${slot.getAttribute("aria-label")} spills out of its slot`);
          }
        }
      }
      return found;
    });
    assert.deepEqual(overlaps, []);
  });

  test("a line that runs out of memory is refused as at the terminal, and the page goes on", async () => {
    const page = await openPage(browser, { smallMemory: true });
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
