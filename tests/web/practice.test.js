// Practice: predict, then see. A question made from the queue shown, a
// prediction scored right or wrong against what the terminal explorer
// says the line does, the line then run in the session, the score kept in
// the address through a reload, all of it by the keyboard alone, without
// an accessibility violation, and at a phone's width.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  accessibilityViolations,
  launch,
  openPage,
  settled,
  typeLine,
  press,
  pressKey,
  sessionLines,
  linesOf,
  announcement,
  refusal,
  terminalExplorer,
  terminalNarration,
  FIRST_QUEUE,
} = require("./support");

// The first queue's session, with a score whose count of predictions
// checked chooses the first question (the same seeds as the native tests
// of web/page_practice.cpp pin): 1 asks `locate 23`, 6 `pop_front 2`.
function firstQueueAddress(score) {
  const session = encodeURIComponent(FIRST_QUEUE.join("\n"));
  return `#session=${session}&score=${score}`;
}

async function question(page) {
  return page.$eval("#practice-question", (node) => node.textContent);
}

// The line a question asks about, as it names it.
function commandOf(text) {
  const match = /(locate \d+|pop_(?:front|back)(?: \d+)?|push_(?:front|back) \d+(?:\.\.\d+)?)/.exec(text);
  assert.ok(match, `the question names no line: ${text}`);
  return match[1];
}

// Types into the field of that label.
async function fill(page, label, value) {
  const field = await page.$(`aria/${label}`);
  assert.ok(field, `no field labelled ${label}`);
  await field.click({ clickCount: 3 });
  await page.keyboard.press("Backspace");
  await field.type(value);
}

// What the terminal explorer says `command` does after `lines`: for locate
// the working and the block and slot of its last line; for a push or a pop
// the narration and the fields after it.
function terminalTruth(lines, command) {
  if (command.startsWith("locate")) {
    const out = terminalExplorer([...lines, command]).stdout.split("\n");
    const last = out.findIndex((line) => /^position \d+ holds -?\d+: block \d+, slot \d+$/.test(line));
    const first = out.findIndex((line) => line.startsWith("num = "));
    const [, block, slot] = /block (\d+), slot (\d+)$/.exec(out[last]);
    return { working: out.slice(first, last + 1), block, slot };
  }
  const narration = terminalNarration([...lines, command]).at(-1);
  const fields = narration.find((line) => line.startsWith("head_pos "));
  const [, headPos, tailPos, blocksBefore, blocksAfter] =
    /^head_pos \d+ -> (\d+), tail_pos \d+ -> (\d+), len \d+ -> \d+, nblocks (\d+) -> (\d+)$/.exec(fields);
  const change = Number(blocksAfter) - Number(blocksBefore);
  return {
    narration,
    opened: String(Math.max(change, 0)),
    released: String(Math.max(-change, 0)),
    headPos,
    tailPos,
  };
}

// The table of the verdict: each row's name, prediction and real answer.
async function verdictRows(page) {
  return page.$$eval("#practice-parts tr", (rows) =>
    rows.map((row) => [...row.children].map((cell) => cell.textContent)),
  );
}

async function score(page) {
  return page.$eval("#practice-score", (node) => node.textContent);
}

// Checks the prediction by the button and waits for the line to have run.
async function checkPrediction(page) {
  await press(page, "Check my prediction");
}

describe("practice: predict, then see", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("a right prediction of locate is scored right, against the terminal's locate", async () => {
    const page = await openPage(browser, { mode: "Practice", fragment: firstQueueAddress("0of1") });
    await press(page, "Practice mode");
    const asked = await question(page);
    // The page's module chooses as the native build does.
    assert.match(asked, /^Where is position 23 \(locate 23\)\?/);
    const truth = terminalTruth(FIRST_QUEUE, "locate 23");
    await fill(page, "Block (0 is the first in the list)", truth.block);
    await fill(page, "Slot", truth.slot);
    await checkPrediction(page);

    assert.equal(await page.$eval("#practice-result-heading", (node) => node.textContent), "Right: locate 23");
    assert.deepEqual(await verdictRows(page), [
      ["block", `${truth.block} (right)`, truth.block],
      ["slot", `${truth.slot} (right)`, truth.slot],
    ]);
    assert.deepEqual(await linesOf(page, "Why the real answer is so"), truth.working);
    // The line ran in the session, as typed, with its arithmetic shown.
    assert.deepEqual(await sessionLines(page), [...FIRST_QUEUE, "locate 23"]);
    assert.deepEqual(await linesOf(page, "Locate arithmetic"), truth.working);
    assert.equal(await score(page), "Score: 1 right of 2 checked");
    assert.match(page.url(), /&score=1of2&mode=practice$/);
    assert.equal(await announcement(page), `Right: position 23 is in block ${truth.block}, slot ${truth.slot}.`);
    assert.deepEqual(page.errors, []);
  });

  test("a wrong prediction of a pop is scored wrong, against the terminal's narration", async () => {
    const page = await openPage(browser, { mode: "Practice", fragment: firstQueueAddress("0of6") });
    await press(page, "Practice mode");
    const command = commandOf(await question(page));
    assert.equal(command, "pop_front 2");
    const truth = terminalTruth(FIRST_QUEUE, command);
    const wrongHead = String(Number(truth.headPos) + 1);
    await fill(page, "Blocks opened", truth.opened);
    await fill(page, "Blocks released", truth.released);
    await fill(page, "head_pos after", wrongHead);
    await fill(page, "tail_pos after", truth.tailPos);
    await checkPrediction(page);

    assert.equal(await page.$eval("#practice-result-heading", (node) => node.textContent), "Not quite: pop_front 2");
    assert.deepEqual(await verdictRows(page), [
      ["blocks opened", `${truth.opened} (right)`, truth.opened],
      ["blocks released", `${truth.released} (right)`, truth.released],
      ["head_pos after", `${wrongHead} (wrong)`, truth.headPos],
      ["tail_pos after", `${truth.tailPos} (right)`, truth.tailPos],
    ]);
    assert.deepEqual(await linesOf(page, "Why the real answer is so"), truth.narration);
    assert.deepEqual(await linesOf(page, "What happened"), truth.narration);
    assert.deepEqual(await sessionLines(page), [...FIRST_QUEUE, "pop_front 2"]);
    assert.equal(await score(page), "Score: 0 right of 7 checked");
    assert.match(await announcement(page), /^Not quite: pop_front 2 /);
    assert.deepEqual(page.errors, []);
  });

  test("the score survives a reload through the address, and a new session starts it again", async () => {
    const page = await openPage(browser, { mode: "Practice", fragment: firstQueueAddress("0of1") });
    await press(page, "Practice mode");
    const truth = terminalTruth(FIRST_QUEUE, "locate 23");
    await fill(page, "Block (0 is the first in the list)", truth.block);
    await fill(page, "Slot", truth.slot);
    await checkPrediction(page);
    const address = page.url();
    assert.match(address, /&score=1of2&mode=practice$/);

    await page.reload();
    await page.waitForFunction(() => !document.getElementById("command").disabled);
    await settled(page);
    assert.equal(await score(page), "Score: 1 right of 2 checked");
    assert.equal(page.url(), address);
    assert.deepEqual(await sessionLines(page), [...FIRST_QUEUE, "locate 23"]);
    // The next question is chosen by the score, so a reload asks it again.
    await press(page, "Practice mode");
    const next = await question(page);
    await page.reload();
    await settled(page);
    await press(page, "Practice mode");
    assert.equal(await question(page), next);

    await press(page, "New session");
    assert.equal(await score(page), "Score: none checked yet");
    assert.ok(!page.url().includes("score="), page.url());
  });

  test("a score that cannot be read is told and left out, the link's lines open, and links without one open as before", async () => {
    for (const [bad, why] of [
      ...["5of3", "three", "1of", "01of2"].map((text) => [
        text,
        `is not a score: it is the predictions right, "of", then those checked, as 3of5, with no more right than checked`,
      ]),
      ["999999999of999999999", "counts more predictions than a session checks (100000 at most)"],
      ["100001of100001", "counts more predictions than a session checks (100000 at most)"],
    ]) {
      const page = await openPage(browser, { fragment: `#session=push_back+1..5&score=${bad}` });
      assert.equal(await refusal(page), `Part of this link was left out: score=${bad} ${why}`);
      assert.deepEqual(await sessionLines(page), ["push_back 1..5"], "the sound part opens");
      assert.equal(await score(page), "Score: none checked yet");
      assert.equal(new URL(page.url()).hash, "#session=push_back+1..5", "the address keeps what was opened");
    }
    const most = await openPage(browser, { fragment: "#session=push_back+1..5&score=100000of100000" });
    assert.equal(await score(most), "Score: 100000 right of 100000 checked");
    const page = await openPage(browser, { fragment: "#session=push_back+1..5" });
    assert.deepEqual(await sessionLines(page), ["push_back 1..5"]);
    assert.equal(await score(page), "Score: none checked yet");
    const tour = await openPage(browser, { mode: "Practice", fragment: "#tour=2&score=2of3" });
    assert.equal(await score(tour), "Score: 2 right of 3 checked");
    assert.match(tour.url(), /#tour=2&score=2of3&mode=practice$/);
  });

  test("a field that is not a whole number is told, and the queue asked about changing asks anew", async () => {
    const page = await openPage(browser, { mode: "Practice", fragment: firstQueueAddress("0of6") });
    await press(page, "Practice mode");
    await fill(page, "Blocks opened", "one");
    await page.click("#practice-check");
    assert.equal(
      await page.$eval("#practice-message", (node) => node.textContent),
      "Blocks opened: write a whole number, 0 or more",
    );
    assert.equal(await page.$eval("#practice-opened", (node) => node.getAttribute("aria-invalid")), "true");
    assert.equal(await page.evaluate(() => document.activeElement.id), "practice-opened");
    assert.deepEqual(await sessionLines(page), FIRST_QUEUE, "nothing ran");

    // A line typed changes the queue: the question is made again from it.
    await typeLine(page, "clear");
    assert.match(await question(page), /^After push_(front|back) /, "an empty queue is asked about pushes");
    assert.match(await page.$eval("#practice-message", (node) => node.textContent), /^The queue changed/);
  });

  test("by the keyboard alone, with the verdict said politely", async () => {
    const page = await openPage(browser, { mode: "Practice", fragment: firstQueueAddress("0of1") });
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
    for (let tab = 0; tab < 20 && (await focused()) !== "practice-toggle"; tab += 1) {
      await page.keyboard.press("Tab");
    }
    assert.equal(await focused(), "practice-toggle", "Tab reaches practice mode");
    await pressKey(page, "Enter");
    assert.equal(await page.$eval("#practice-toggle", (node) => node.getAttribute("aria-pressed")), "true");
    const truth = terminalTruth(FIRST_QUEUE, "locate 23");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "practice-block");
    await page.keyboard.type(truth.block);
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "practice-slot");
    await page.keyboard.type(String(Number(truth.slot) + 1));
    await pressKey(page, "Enter");
    assert.equal(await score(page), "Score: 0 right of 2 checked");
    assert.match(await announcement(page), /^Not quite: position 23 is in block/);
    assert.equal(await page.$eval("#announcement", (node) => node.getAttribute("role")), "status");
    // The focus waits on the next question, and Enter asks it.
    assert.equal(await focused(), "practice-next");
    const before = await question(page);
    await pressKey(page, "Enter");
    assert.notEqual(await question(page), before);
    const first = await page.$eval("#practice-panel .practice-fields:not([hidden]) input", (node) => node.id);
    assert.equal(await focused(), first);
    assert.match(await announcement(page), /^Question: /);
  });

  for (const scheme of ["light", "dark"]) {
    test(`axe-core finds no violation with a verdict shown, in the ${scheme} scheme`, async () => {
      const page = await openPage(browser, { mode: "Practice", fragment: firstQueueAddress("0of6") });
      await press(page, "Practice mode");
      for (const label of ["Blocks opened", "Blocks released", "head_pos after", "tail_pos after"]) {
        await fill(page, label, "1");
      }
      await checkPrediction(page);
      await fill(page, "Blocks opened", "x");
      assert.deepEqual(await accessibilityViolations(page, scheme), []);
    });
  }

  test("fits a phone's 375 px without sideways scrolling, question and verdict shown", async () => {
    const page = await openPage(browser, {
      mode: "Practice",
      width: 375,
      height: 740,
      fragment: firstQueueAddress("0of6"),
    });
    await press(page, "Practice mode");
    for (const label of ["Blocks opened", "Blocks released", "head_pos after", "tail_pos after"]) {
      await fill(page, label, "123456");
    }
    await checkPrediction(page);
    const widths = await page.evaluate(() => ({
      page: document.documentElement.scrollWidth,
      window: window.innerWidth,
      table: document.querySelector(".practice-table").scrollWidth,
      tableBox: document.querySelector(".practice-table").clientWidth,
    }));
    assert.ok(widths.page <= widths.window, `the page is ${widths.page} px wide in a window of ${widths.window}`);
    assert.ok(widths.table <= widths.tableBox, `the table is ${widths.table} px wide in ${widths.tableBox}`);
  });
});
