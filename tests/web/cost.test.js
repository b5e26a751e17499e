// The chart of what reaching a position costs: its numbers are those of
// locate, on the page and at the terminal; the position located is marked
// in the chart, its words and its table; the slots allocated are those the
// blocks hold; a huge queue is told in a few runs and says so; a played
// call shows its own queue's cost; and the chart is readable by a screen
// reader, clean for axe-core in both schemes and fits a phone.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  assertNoSidewaysScrolling,
  accessibilityViolations,
  launch,
  openPage,
  answered,
  settled,
  typeLine,
  linesOf,
  summary,
  terminalExplorer,
  FIRST_QUEUE,
} = require("./support");

const TABLE = "Blocks operator[] steps over, by position";

// The blocks operator[] steps over for `position`, as locate's working
// says it: "operator[] steps over 3 blocks ..." or "... steps over no block".
function stepsSaid(lines) {
  const line = lines.find((text) => text.startsWith("operator[] steps over"));
  assert.ok(line, `the working tells the steps: ${lines.join(" / ")}`);
  return line.includes("no block") ? 0 : Number(/steps over (\d+) block/.exec(line)[1]);
}

// The chart's table, opened, row by row: positions, blocks, steps.
async function tableRows(page) {
  if (!(await page.$(`aria/${TABLE}`))) {
    await page.click("aria/The chart as a table");
  }
  const table = await page.$(`aria/${TABLE}`);
  assert.ok(table, "the chart has its table");
  return table.evaluate((node) =>
    [...node.querySelectorAll("tbody tr")].map((row) => [...row.cells].map((cell) => cell.textContent)),
  );
}

// The row whose positions hold `position`, and what it says the steps are.
function rowHolding(rows, position) {
  const row = rows.find(([positions]) => {
    const [first, last = first] = positions.split(" to ").map(Number);
    return first <= position && position <= last;
  });
  assert.ok(row, `a row holds position ${position}`);
  return row;
}

// The chart: an image named by its text alternative.
const CHART = [
  'svg[role="img"][aria-label^="Blocks operator[] steps over"]',
  'svg[role="img"][aria-label^="The queue is empty"]',
].join(", ");

async function chartAlternative(page) {
  return page.$eval(CHART, (svg) => svg.getAttribute("aria-label"));
}

// The texts drawn in the chart.
async function chartTexts(page) {
  return page.$eval(CHART, (svg) => [...svg.querySelectorAll("text")].map((text) => text.textContent));
}

// The paragraph of the chart's figure that starts with `start`.

async function textOfParagraph(page, start) {
  return page.evaluate(
    (begin) =>
      [...document.querySelectorAll("figure p")].map((p) => p.textContent).find((text) => text.startsWith(begin)),
    start,
  );
}

describe("the chart of what positions cost", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("each position costs what locate works out, on the page and at the terminal", async () => {
    const page = await openPage(browser, { costChart: true });
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    await page.click("aria/The chart as a table");
    const rows = await tableRows(page);
    assert.equal(rows.length, 5, "one row for each block of len 36, nblocks 5");
    // The first block's ends, a block's first position after it, the middle, the back.
    for (const position of [0, 4, 5, 14, 15, 27, 35]) {
      await typeLine(page, `locate ${position}`);
      const onPage = stepsSaid(await linesOf(page, "Locate arithmetic"));
      const atTerminal = stepsSaid(terminalExplorer([...FIRST_QUEUE, `locate ${position}`]).stdout.split("\n"));
      assert.equal(onPage, atTerminal, `position ${position}`);
      const [, , steps] = rowHolding(await tableRows(page), position);
      assert.equal(Number(steps), onPage, `the chart's steps for position ${position}`);
      const located = await textOfParagraph(page, `position ${position} is in block`);
      assert.ok(located?.endsWith(`steps over ${onPage} block${onPage === 1 ? "" : "s"}`), located);
      assert.ok((await chartAlternative(page)).includes(located), "the text alternative tells the position located");
      const mark = await chartTexts(page);
      assert.ok(mark.includes(`${position}: ${onPage}`), `the chart marks position ${position}`);
    }
  });

  test("a slot clicked marks its position in the chart, and the next line takes the mark away", async () => {
    const page = await openPage(browser, { costChart: true });
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    const slot = await page.$('figure svg [role="img"][aria-label="slot 2: 12"]');
    const before = await answered(page);
    await slot.click();
    await settled(page, before);
    assert.equal(await textOfParagraph(page, "position "), "position 27 is in block 3: operator[] steps over 3 blocks");
    await typeLine(page, "push_back 1");
    assert.equal(await textOfParagraph(page, "position "), undefined);
    assert.ok(!(await chartAlternative(page)).includes("is in block"));
  });

  test("the slots allocated are the blocks' and those held the queue's", async () => {
    const page = await openPage(browser, { costChart: true });
    assert.equal(await textOfParagraph(page, "No block"), "No block allocated: 0 slots for 0 elements");
    assert.ok((await chartAlternative(page)).startsWith("The queue is empty"));
    for (const line of FIRST_QUEUE) {
      await typeLine(page, line);
    }
    const [, length, blocks] = /^len (\d+), nblocks (\d+)$/.exec(await summary(page)).map(Number);
    assert.equal(
      await textOfParagraph(page, `${blocks} blocks`),
      `${blocks} blocks allocate ${blocks * 10} slots for ${length} elements: ${blocks * 10 - length} free, ` +
        "5 before the front and 9 after the back",
    );
  });

  test("a queue of a million is told in a few runs that say so, and its ends cost what locate says", async () => {
    const page = await openPage(browser, { costChart: true });
    await typeLine(page, "push_back 1..1000000");
    await typeLine(page, "locate 999999");
    const rows = await tableRows(page);
    assert.ok(rows.length <= 40, `${rows.length} rows`);
    assert.match(await textOfParagraph(page, "100000 blocks, told in"), /^100000 blocks, told in 40 runs of 2500 /);
    const steps = stepsSaid(await linesOf(page, "Locate arithmetic"));
    assert.equal(rows.at(-1)[2], `${steps - 2499} to ${steps}`);
    assert.equal(rows[0][2], "0 to 2499");
  });

  test("a call played shows the cost of the queue after it", async () => {
    const page = await openPage(browser, { costChart: true });
    await typeLine(page, "push_back 1..25");
    // Each step back from the line's end, and the memory after that call.
    const steps = [
      "3 blocks allocate 30 slots for 25 elements: 5 free, 0 before the front and 5 after the back",
      "3 blocks allocate 30 slots for 24 elements: 6 free, 0 before the front and 6 after the back",
    ];
    for (const memory of steps) {
      await page.click("aria/Previous call");
      assert.equal(await textOfParagraph(page, "3 blocks"), memory);
      assert.equal((await tableRows(page)).length, 3);
    }
    for (let call = 0; call < 22; call += 1) {
      await page.click("aria/Previous call");
    }
    assert.equal(
      await textOfParagraph(page, "1 block"),
      "1 block allocates 10 slots for 1 element: 9 free, 0 before the front and 9 after the back",
      "the first call",
    );
  });

  test("its controls fit 375 px without sideways scrolling, and axe-core finds nothing in either scheme", async () => {
    const page = await openPage(browser, { costChart: true, width: 375, height: 740 });
    for (const line of [...FIRST_QUEUE, "locate 27"]) {
      await typeLine(page, line);
    }
    await page.click("aria/The chart as a table");
    await assertNoSidewaysScrolling(page);
    const smallest = await page.$$eval(`${CHART} text`, (texts) =>
      Math.min(...texts.map((text) => text.getBoundingClientRect().height)),
    );
    assert.ok(smallest >= 11, `the chart's smallest text is ${smallest.toFixed(1)} px high`);
    for (const scheme of ["light", "dark"]) {
      assert.deepEqual(await accessibilityViolations(page, scheme), [], scheme);
    }
  });
});
