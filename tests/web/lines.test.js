// The page keeps every line: a lesson's stage tells each of its lines with
// what it printed; a pasted script runs as one request of the explorer,
// said once at its end, with progress and Cancel while it takes long; a
// line typed while another runs waits its turn; a reload while a line runs
// says that it was not kept; a link opens as it was left; and each part of
// an address is judged on its own.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  launch,
  openPage,
  settled,
  answered,
  longestTask,
  typeLine,
  sessionLines,
  summary,
  marks,
  linesOf,
  refusal,
  announcement,
  terminalExplorer,
  terminalTranscript,
  terminalNarration,
  pasteIntoCommandBox,
  startPaste,
} = require("./support");

const lessonLink = (script) => `#${new URLSearchParams({ lesson: script, stage: "1" })}`;

// What the terminal prints for `locate N` after `lines`: its working.
function terminalLocate(lines, position) {
  return terminalTranscript(lines, [`locate ${position}`]).slice(1);
}

// The number of lines the session holds, as its list says (the list keeps
// only the lines in sight in the document).
async function sessionLength(page) {
  return page.$eval('[aria-label="Lines run"]', (list) => {
    const option = list.querySelector('[role="option"]');
    return option ? Number(option.getAttribute("aria-setsize")) : 0;
  });
}

// Lines that keep the explorer busy for seconds, for a paste still running
// when the next thing is done.
const HEAVY = ["push_back 1..8000000", "clear", "push_back 1..8000000", "clear", "push_back 1..8000000", "pop_back 10"];

describe("the page keeps every line", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  // Each stage as `deque-explore` prints it, line by line, and the position
  // the picture marks: the last one located.
  for (const [name, lines, marked] of [
    ["a stage of reads and locates", ["push_back 1..25", "front", "locate 3", "back", "locate 22", "size", "list"], 22],
    ["a stage of locates only", ["push_back 1..30", "locate 0", "locate 9", "locate 27"], 27],
  ]) {
    test(`${name} tells each line with what it printed, and marks the last position located`, async () => {
      const page = await openPage(browser, { fragment: lessonLink(`# Stage 1: ${name}\n${lines.join("\n")}\n`) });
      assert.deepEqual(await linesOf(page, "Stage output"), terminalTranscript([], lines).filter(Boolean));
      assert.deepEqual(await linesOf(page, "Locate arithmetic"), terminalLocate(lines, marked));
      assert.ok((await marks(page)).includes(`position ${marked}`), (await marks(page)).join(", "));
    });
  }

  test("a pasted script runs as one request, is said once at its end, and each line is a line of the session", async () => {
    const page = await openPage(browser, { fragment: "#session=push_back+1..3" });
    const pasted = Array.from({ length: 500 }, (_, at) => (at % 2 === 0 ? `push_back ${at}` : "pop_front"));
    const before = await answered(page);
    await pasteIntoCommandBox(page, pasted.join("\n"));
    assert.equal(await answered(page), before + 1, "the paste is one request");
    assert.equal(await sessionLength(page), 501);
    const all = ["push_back 1..3", ...pasted];
    const shown = terminalExplorer([...all, "show"]).stdout.split("\n");
    assert.equal(
      await summary(page),
      shown.findLast((line) => /^len \d+, nblocks \d+$/.test(line)),
    );
    const [said] = terminalNarration(all).at(-1);
    assert.equal(await announcement(page), `ran 500 lines; the last: ${said}`);
    assert.equal(await refusal(page), "");
    const address = new URLSearchParams(await page.evaluate(() => window.location.hash.slice(1)));
    assert.deepEqual(address.get("session").split("\n"), all);
  });

  // The long-task observer sees every task of 50 ms or more, timed by the
  // wall's clock, so a loaded machine stretches any task. The paste is held
  // to what typed lines cost in the same run, and to 100 ms when that is
  // less, and is timed three times, its quickest counted: a paste that
  // itself held the thread would do so every time.
  test("a paste of 2,000 lines holds the page's thread no longer than a line typed", async () => {
    const page = await openPage(browser, { fragment: "#session=push_back+1..3" });
    const pasted = Array.from({ length: 2000 }, (_, at) => (at % 2 === 0 ? `push_back ${at}` : "pop_front"));
    const byPaste = [];
    const byLine = [];
    for (let run = 0; run < 3; run += 1) {
      await longestTask(page);
      await pasteIntoCommandBox(page, pasted.join("\n"));
      byPaste.push(await longestTask(page));
      await typeLine(page, "push_back 7");
      await typeLine(page, "pop_front");
      byLine.push(await longestTask(page));
    }
    assert.equal(await sessionLength(page), 1 + 3 * 2002);
    assert.ok(
      Math.min(...byPaste) < Math.max(100, 2 * Math.max(...byLine)),
      `the pastes held the page's thread ${byPaste.join(", ")} ms, two typed lines ${byLine.join(", ")} ms`,
    );
  });

  const pushes = (count) => Array.from({ length: count }, (_, at) => `push_back ${at % 1000}`);

  // A link as long as an address may be opens as it was left, and a line
  // typed after it holds the page's thread no longer than one typed after
  // a link of ten lines, measured in the same run, and than 100 ms when
  // that is less: the address of megabytes is written once the changes
  // pause, not on the line's way. The long link is opened twice, its
  // quickest counted, as a loaded machine stretches any task.
  test("a line typed after a link of 125,000 lines holds the page's thread no longer than after a short link", async () => {
    const linkOf = (lines) => `#${new URLSearchParams({ session: lines.join("\n") })}`;
    const typedAfter = async (fragment) => {
      const page = await openPage(browser, { fragment, wait: false });
      page.setDefaultTimeout(600_000);
      await settled(page);
      await longestTask(page);
      await typeLine(page, "pop_front");
      return { page, held: await longestTask(page) };
    };
    const longest = linkOf(pushes(125000));
    assert.ok(longest.length > 1_900_000 && longest.length < 2_000_000, `the link has ${longest.length} characters`);
    const short = await typedAfter(linkOf(pushes(10)));
    const runs = [await typedAfter(longest), await typedAfter(longest)];
    const { page } = runs[1];
    assert.equal(await sessionLength(page), 125001);
    const shown = terminalExplorer([...pushes(125000), "pop_front", "show"]).stdout.split("\n");
    assert.equal(
      await summary(page),
      shown.findLast((line) => /^len \d+, nblocks \d+$/.test(line)),
    );
    assert.equal(await refusal(page), "");
    // The address takes the typed line once the changes pause.
    await page.waitForFunction(() => window.location.hash.endsWith("%0Apop_front"));
    const held = runs.map((each) => each.held);
    assert.ok(
      Math.min(...held) < Math.max(100, 2 * short.held),
      `a line typed after the long link held the page's thread ${held.join(", ")} ms, after the short one ${short.held} ms`,
    );
  });

  test("a paste stops at its first line refused, which comes back to the box, and says how far it ran", async () => {
    const page = await openPage(browser);
    const pasted = [...Array.from({ length: 1998 }, (_, at) => `push_back ${at}`), "pop_back 5000", "size"];
    await pasteIntoCommandBox(page, pasted.join("\n"));
    const why = terminalExplorer(pasted.slice(0, 1999))
      .stderr.split("\n")[0]
      .replace(/^line \d+: /, "");
    assert.equal(await announcement(page), `ran 1,998 lines; line 1,999 refused: ${why}`);
    assert.equal(await refusal(page), `line 1,999 of the paste: ${why} The line after it did not run.`);
    assert.equal(await page.$eval("aria/Command line", (input) => input.value), "pop_back 5000");
    assert.equal(await sessionLength(page), 1998);
    assert.equal(await summary(page), "len 1998, nblocks 200");
  });

  test("a long paste shows its progress, can be cancelled, and a line typed meanwhile runs after it", async () => {
    const page = await openPage(browser, { fragment: "#session=push_back+1..5" });
    // Twice the heavy lines, so that the paste still runs when Cancel is
    // pressed on a machine that runs them fast.
    await startPaste(page, [...HEAVY, ...HEAVY].join("\n"));
    await page.waitForSelector('aria/Cancel[role="button"]', { visible: true });
    assert.match(
      await page.$eval("#progress-text", (text) => text.textContent),
      /^Running the pasted lines: \d+ of 12$/,
    );
    await (await page.$('aria/Cancel[role="button"]')).click();
    await settled(page);
    assert.equal(await announcement(page), "Cancelled: the session is as it was");
    assert.deepEqual(await sessionLines(page), ["push_back 1..5"]);

    await startPaste(page, HEAVY.join("\n"));
    const box = await page.$("aria/Command line");
    await box.type("pop_back 3");
    await page.keyboard.press("Enter");
    assert.equal(await box.evaluate((input) => input.value), "", "the box takes the next line at once");
    await page.waitForFunction(
      () => document.querySelector("figure svg > text")?.textContent === "len 7999987, nblocks 799999",
    );
    await settled(page);
    assert.deepEqual(await sessionLines(page), ["push_back 1..5", ...HEAVY, "pop_back 3"]);
  });

  // The mode the address names is the page's, not the session's: it
  // changes nothing of what a reload says.
  for (const fragment of ["#session=push_back+1..5", "#session=push_back+1..5&mode=takeaway"]) {
    test(`a reload of ${fragment} while a line runs says, on the page reopened, that the line was not kept`, async () => {
      const page = await openPage(browser, { fragment });
      const box = await page.$("aria/Command line");
      await box.type("push_back 1..10000000");
      await page.keyboard.press("Enter");
      await page.reload();
      await page.waitForFunction(() => document.querySelector("main").dataset.answered === "1");
      await settled(page);
      assert.equal(await summary(page), "len 5, nblocks 1");
      assert.equal(
        await refusal(page),
        "push_back 1..10000000 was still running when the page was left, and was not kept: run it again to go on.",
      );
      await page.reload();
      await settled(page);
      assert.equal(await refusal(page), "", "it is said once");
    });
  }

  test("a link ending in locate opens with the working, the marks on the picture and in the chart", async () => {
    const lines = ["push_back 1..23", "push_front 1..4", "pop_front 2", "locate 7"];
    const page = await openPage(browser, {
      costChart: true,
      fragment: `#${new URLSearchParams({ session: lines.join("\n") })}`,
    });
    assert.deepEqual(await linesOf(page, "Locate arithmetic"), terminalLocate(lines.slice(0, -1), 7));
    assert.ok((await marks(page)).includes("position 7"), (await marks(page)).join(", "));
    const chart = await page.$eval('svg[role="img"][aria-label^="Blocks operator[] steps over"]', (svg) =>
      svg.getAttribute("aria-label"),
    );
    assert.match(chart, /position 7 is in block \d/);
  });

  // Each part on its own: what is sound opens, what is not is named.
  for (const [fragment, lines, message] of [
    [
      "#tour=3&session=push_back+1",
      null,
      "Part of this link was left out: session=push_back 1 cannot open with tour=, which opened",
    ],
    [
      "##session=push_back+1",
      ["push_back 1"],
      'Part of this link was left out: it starts with more than one "#", which was read as one',
    ],
    [
      "#session=push_back+1&colour=red",
      ["push_back 1"],
      "Part of this link was left out: colour=red is not a part of a page's link",
    ],
    [
      "#session=echo+caf%E9",
      [],
      "This link cannot be opened: session=echo+caf%E9 is not UTF-8 text, as a script's lines must be",
    ],
    [
      "#lesson=%23+Stage+1%3A+caf%E9%0Apush_back+1",
      [],
      "This link cannot be opened: lesson=%23+Stage+1%3A+caf%E9%0Apush_back+1 is not UTF-8 text, as a script's lines must be",
    ],
    [
      "#tour=3&at=2",
      null,
      "Part of this link was left out: at=2 goes only with session=, which this link does not open",
    ],
    [
      "#session=push_back+1&stage=2",
      ["push_back 1"],
      "Part of this link was left out: stage=2 goes only with lesson=, which this link does not open",
    ],
    [
      "#session=push_back+1&score=1of2&score=2of2",
      ["push_back 1"],
      "Part of this link was left out: score is given twice, and only the first was read",
    ],
  ]) {
    test(`the link ${fragment} opens what is sound in it and names the rest`, async () => {
      const page = await openPage(browser, { fragment });
      assert.equal(await refusal(page), message);
      if (lines === null) {
        assert.match(await page.$eval("#tour-stage-title", (node) => node.textContent), /^Stage 3: /);
      } else {
        assert.deepEqual(await sessionLines(page), lines);
      }
      assert.ok(!page.url().includes("%EF%BF%BD"), "no byte is replaced in the address");
    });
  }

  test("a push is announced with what it pushed, and one call left out is named alone", async () => {
    const page = await openPage(browser);
    await typeLine(page, "push_back 4 5 6");
    assert.equal(await announcement(page), "push_back 4 5 6: opened block #1 at the back");
    await typeLine(page, "push_front 1..25");
    assert.equal(
      await page.$eval("#player-status", (node) => node.textContent),
      "The line's end, after all 25 calls (call 13 is not played)",
    );
  });
});
