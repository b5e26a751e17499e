// The tour of the report: its fourteen stages (the first fills the queue,
// with no heading; the other thirteen open with one), stepped through with
// the buttons and the arrow keys, list the queue exactly as the report does.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const {
  root,
  launch,
  openPage,
  typeLine,
  press,
  openMode,
  pressKey,
  settled,
  summary,
  linesOf,
  sessionLines,
  announcement,
  terminalExplorer,
} = require("./support");

const report = fs.readFileSync(path.join(root, "tests/data/report.txt"), "utf8").split("\n").slice(0, -1);

// The report's listings: the lines of blocks after each heading that lists
// the queue, "Q is empty" for an empty one. A listing line is made of
// elements each followed by two blanks.
function reportListings() {
  const isListing = (line) => /^(-?\d+ {2})+$/.test(line) || line === "Q is empty";
  const listings = [];
  let current = null;
  let previous = "";
  for (const line of report) {
    if (isListing(line) && !(current === null && /^The (first|last) ten/.test(previous))) {
      if (current === null) {
        current = [];
        listings.push(current);
      }
      current.push(line);
    } else {
      current = null;
    }
    previous = line;
  }
  return listings;
}

describe("the tour", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("its hint counts the stages of the report's script, as the list of stages does", async () => {
    const script = fs.readFileSync(path.join(root, "examples/report.script"), "utf8");
    const stages = script.split("\n").filter((line) => /^# Stage \d+:/.test(line)).length;
    const page = await openPage(browser, { mode: "Lessons" });
    const hint = await page.evaluate(
      () => [...document.querySelectorAll("p")].find((p) => p.textContent.startsWith("The report's"))?.textContent,
    );
    assert.match(
      hint,
      new RegExp(`^The report's ${stages} stages, .* the other ${stages - 1} open with a heading`, "s"),
    );
    const listed = await page.$$eval('[aria-label="Stages"] button', (buttons) => buttons.length);
    assert.equal(listed, stages);
  });

  test("its stages list the queue exactly as the report does", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await press(page, "Start the tour");
    const titles = [];
    const outputs = [];
    for (let stage = 0; stage < 14; stage += 1) {
      if (stage > 0) {
        await press(page, "Next stage");
      }
      titles.push(await page.$eval("#tour-stage-title", (node) => node.textContent));
      // A stage that prints nothing shows no output box.
      // Each line is told after the prompt, then what it printed.
      const told = (await page.$("aria/Stage output")) ? await linesOf(page, "Stage output") : [];
      outputs.push(told.filter((line) => !line.startsWith("deque> ")));
    }
    assert.equal(new Set(titles).size, 14, "fourteen stages, each with its own title");
    const next = await page.$('aria/Next stage[role="button"]');
    assert.equal(await next.evaluate((button) => button.disabled), true, "the fourteenth stage is the last");
    // Each listing is the output of a list command: the lines after a
    // heading, up to the next echo's line or the end of the stage.
    const listed = outputs.flatMap((lines) => {
      const listings = [];
      let current = null;
      for (const line of lines) {
        if (/^(-?\d+ {2})+$/.test(line) || line === "Q is empty") {
          current = current || [];
          current.push(line);
        } else if (current) {
          listings.push(current);
          current = null;
        }
      }
      return current ? [...listings, current] : listings;
    });
    const expected = reportListings();
    assert.equal(expected.length, 9, "the report lists the queue nine times");
    assert.deepEqual(listed, expected);
    // The whole of what the tour printed is the report but for front, back
    // and at, which print each value on a line of its own.
    assert.deepEqual(
      outputs
        .flat()
        .filter((line) => !/^-?\d+$/.test(line))
        .join("\n"),
      report
        .filter((line, at) => !/^The (first|last) ten/.test(report[at - 1] || ""))
        .map((line) => line.replace(/ : -?\d+$/, " :"))
        .join("\n"),
    );
  });

  // What each line of a --watch transcript did: the lines between its prompt
  // and the picture after it; none for a line that changed nothing, which
  // is followed by no picture.
  function terminalNarrations(commands) {
    const transcript = terminalExplorer(commands, { watch: true }).stdout.split("\n");
    const prompts = transcript.flatMap((line, at) => (line.startsWith("deque> ") ? [at] : []));
    assert.equal(prompts.length, commands.length, "a prompt for every line of the script");
    return prompts.map((start, at) => {
      const lines = transcript.slice(start + 1, prompts[at + 1]);
      const picture = lines.findIndex((line) => /^len \d+, nblocks \d+$/.test(line));
      return picture === -1 ? [] : lines.slice(0, picture);
    });
  }

  test("each stage tells what its lines did as the terminal's transcript does, and its last line is in sight", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await press(page, "Start the tour");
    const stages = [];
    for (let stage = 0; stage < 14; stage += 1) {
      if (stage > 0) {
        await press(page, "Next stage");
      }
      stages.push({
        commands: await linesOf(page, "Script lines of the stage"),
        told: await linesOf(page, "What happened"),
      });
      const inSight = await page.evaluate(() => {
        const list = document.querySelector('[aria-label="Lines run"]').getBoundingClientRect();
        const shown = document.querySelector('[aria-label="Lines run"] [aria-selected="true"]').getBoundingClientRect();
        return shown.top >= list.top && shown.bottom <= list.bottom;
      });
      assert.ok(inSight, `the last line of stage ${stage + 1} is in sight in the list of lines`);
    }
    const narrations = terminalNarrations(stages.flatMap((stage) => stage.commands));
    let at = 0;
    for (const [index, { commands, told }] of stages.entries()) {
      const expected = commands.flatMap((command, line) => {
        const narration = narrations[at + line];
        return narration.length === 0 ? [] : [`deque> ${command}`, ...narration];
      });
      assert.deepEqual(told, expected, `stage ${index + 1}`);
      at += commands.length;
    }
    assert.ok(stages[6].told.includes("released block #5 at the front"), "stage 7 releases the first block");
  });

  test("the arrow keys step through the stages and each shows its queue", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await press(page, "Start the tour");
    assert.equal(await summary(page), "len 36, nblocks 5");
    await (await page.$('aria/Next stage[role="button"]')).focus();
    // After stages 7, 8 and 9 the report's table gives len and nblocks.
    for (const [stage, expected] of [
      [7, "len 31, nblocks 4"],
      [8, "len 30, nblocks 3"],
      [9, "len 18, nblocks 2"],
    ]) {
      const steps = stage === 7 ? 6 : 1;
      for (let step = 0; step < steps; step += 1) {
        await pressKey(page, "ArrowRight");
      }
      assert.equal(await summary(page), expected, `after stage ${stage}`);
    }
    await pressKey(page, "ArrowLeft");
    assert.equal(await summary(page), "len 30, nblocks 3", "back to stage 8");
  });

  // What the page shows and what its address reopens.
  async function shownAndReopened(page) {
    const shown = { summary: await summary(page), lines: await sessionLines(page) };
    const other = await openPage(browser, { mode: "Lessons", fragment: new URL(page.url()).hash });
    const reopened = { summary: await summary(other), lines: await sessionLines(other) };
    await other.close();
    return { shown, reopened };
  }

  const stageOpen = (page) => page.$eval("#tour-stage", (panel) => !panel.hidden);
  const disabled = (page, name) => page.$eval(`aria/${name}[role="button"]`, (button) => button.disabled);

  test("a line typed during the tour leaves it, and the address reopens what is drawn", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await press(page, "Start the tour");
    await press(page, "Next stage");
    await press(page, "Next stage");
    await typeLine(page, "push_back 99");
    assert.equal(await stageOpen(page), false, "the tour's stage is no longer shown");
    assert.equal(await disabled(page, "Next stage"), true);
    const { shown, reopened } = await shownAndReopened(page);
    assert.equal(shown.summary, "len 37, nblocks 5");
    assert.deepEqual(reopened, shown);
  });

  test("a new session during the tour ends it: no stage over an empty queue", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await press(page, "Start the tour");
    await press(page, "New session");
    assert.equal(await stageOpen(page), false);
    assert.equal(await disabled(page, "Next stage"), true);
    assert.equal(await disabled(page, "Step back"), true, "no line to step back over");
    assert.equal(await summary(page), "len 0, nblocks 0");
    assert.deepEqual(await sessionLines(page), []);
  });

  test("an address set during the tour is the session shown, and the tour ends", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await press(page, "Start the tour");
    await page.evaluate(() => {
      window.location.hash = "#session=push_back+1..5";
    });
    await page.waitForFunction(() => document.querySelector("figure svg > text").textContent === "len 5, nblocks 1");
    await settled(page);
    assert.equal(await stageOpen(page), false);
    // The link names no mode: it opens exploring, the tour's tab a click away.
    await openMode(page, "Lessons");
    assert.equal(await disabled(page, "Next stage"), true);
    assert.deepEqual(await sessionLines(page), ["push_back 1..5"]);
  });

  test("the tour is a session of its own: the browser's Back brings back the learner's", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await typeLine(page, "push_back 1..12");
    await typeLine(page, "pop_front 4");
    await press(page, "Start the tour");
    assert.match(page.url(), /#tour=1$/);
    await press(page, "Next stage");
    assert.match(page.url(), /#tour=2$/);
    // The browser's Back, as the learner's Back button or Alt+Left asks it.
    await page.evaluate(() => window.history.back());
    await page.waitForFunction(() => document.querySelector("figure svg > text").textContent === "len 8, nblocks 2");
    await settled(page);
    assert.deepEqual(await sessionLines(page), ["push_back 1..12", "pop_front 4"]);
    assert.equal(await stageOpen(page), false);
  });

  test("at the last stage the focus moves from Next stage, which is disabled, to Previous stage", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await press(page, "Start the tour");
    await (await page.$('aria/Next stage[role="button"]')).focus();
    for (let stage = 1; stage < 14; stage += 1) {
      await pressKey(page, "Enter");
    }
    assert.equal(await disabled(page, "Next stage"), true);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Previous stage");
    await pressKey(page, "ArrowLeft");
    assert.match(await announcement(page), /^Stage 13: /, "the arrow keys still step the tour");
  });

  test("a stage is announced by its title alone, and its narration shows whole", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await press(page, "Start the tour");
    for (let stage = 1; stage < 12; stage += 1) {
      await press(page, "Next stage");
    }
    assert.match(await announcement(page), /^Stage 12: /);
    const narration = await page.$("aria/What happened");
    const sizes = await narration.evaluate((node) => ({ scroll: node.scrollHeight, client: node.clientHeight }));
    assert.ok(sizes.scroll <= sizes.client, "no part of the narration is scrolled out of its box");
  });

  test("a link to a stage opens the tour there, and one to no stage is refused", async () => {
    const page = await openPage(browser, { mode: "Lessons", fragment: "#tour=7" });
    assert.equal(await summary(page), "len 31, nblocks 4");
    assert.equal(await stageOpen(page), true);
    const other = await openPage(browser, { mode: "Lessons", fragment: "#tour=99" });
    assert.match(await other.$eval("[role=alert]", (node) => node.textContent), /tour=99: the tour has stages 1 to 14/);
    assert.equal(await summary(other), "len 0, nblocks 0");
  });
});
