// Lessons: a script with stage lines, opened from a file, from the lesson
// box or from the address, toured as the report's tour is, each stage's
// queue the terminal's after the same lines; a malformed one refused with
// one message that names its line and changes nothing; a script pasted
// into the command box run line by line; all of it by keyboard, clean for
// axe-core in both schemes, and within a phone's width.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const {
  assertNoSidewaysScrolling,
  accessibilityViolations,
  root,
  launch,
  openPage,
  settled,
  answered,
  typeLine,
  press,
  pressKey,
  sessionLines,
  summary,
  linesOf,
  refusal,
  terminalExplorer,
  terminalTranscript,
  pasteIntoCommandBox,
} = require("./support");

const FRONT_BLOCKS = path.join(root, "examples/front-blocks.script");

// A small lesson of three stages, written as an instructor writes one.
const SMALL = [
  "# How the second block opens",
  "# Stage 1: fill one block",
  "# Ten pushes fill the first block.",
  "push_back 1..10",
  "",
  "# Stage 2: one more",
  "push_back 11",
  "# Stage 3: take two from the front",
  "pop_front 2",
].join("\n");

// A lesson's stages as the script gives them: each title and its commands.
function stagesOf(script) {
  const stages = [];
  for (const line of script.split("\n")) {
    const stage = line.match(/^# Stage \d+: .+$/);
    if (stage) {
      stages.push({ title: line.slice(2), commands: [] });
    } else if (stages.length > 0 && line.trim() !== "" && !line.trim().startsWith("#")) {
      stages.at(-1).commands.push(line);
    }
  }
  return stages;
}

function lessonFragment(script, stage) {
  return `#${new URLSearchParams({ lesson: script, stage: String(stage) })}`;
}

// The terminal's listing of the queue after the lines: what `list` prints.
function terminalListing(lines) {
  const printed = terminalExplorer(lines).stdout;
  const listed = terminalExplorer([...lines, "list"]).stdout;
  return listed.slice(printed.length).split("\n").filter(Boolean);
}

// The page's listing of the queue shown, by the command box, as a learner
// asks for it; the session then has the line `list` after the lesson's.
async function pageListing(page) {
  await typeLine(page, "list");
  return linesOf(page, "Printed output");
}

async function stageTitle(page) {
  return page.$eval("#tour-stage-title", (node) => node.textContent);
}

async function stageList(page) {
  return page.$$eval('[aria-label="Stages"] button', (buttons) =>
    buttons.map((button) => ({ title: button.textContent, current: button.getAttribute("aria-current") === "step" })),
  );
}

async function lessonMessage(page) {
  return page.$eval("#lesson-message", (node) => node.textContent);
}

// What the page has answered and the lesson box's message, before a
// lesson is opened.
async function beforeOpening(page) {
  return { count: await answered(page), message: await lessonMessage(page) };
}

// Waits until the page has answered what was asked since `before`, or
// refused it without asking, with a new message: a lesson too long for
// the address, or a file that is not text, is refused before the explorer
// sees it.
async function openedOrRefused(page, before) {
  await page.waitForFunction(
    ({ count, message }) =>
      Number(document.querySelector("main").dataset.answered) > count ||
      document.getElementById("lesson-message").textContent !== message,
    {},
    before,
  );
  await settled(page);
}

// Opens a file with the file picker, as a learner picks one, and waits for
// what it asked.
async function pickFile(page, file) {
  // A file picker has no role of its own: it is found by its label.
  const picker = await page.evaluateHandle(
    () => [...document.querySelectorAll("label")].find((label) => label.textContent === "Lesson file").control,
  );
  const before = await beforeOpening(page);
  await picker.uploadFile(file);
  await openedOrRefused(page, before);
}

// Puts a script into the lesson box and presses the button that opens it.
async function pasteLesson(page, script) {
  const box = await page.$("aria/Lesson script");
  await box.evaluate((area, text) => {
    area.value = text;
  }, script);
  const before = await beforeOpening(page);
  await (await page.$('aria/Open the pasted lesson[role="button"]')).click();
  await openedOrRefused(page, before);
}

// What a refused lesson must leave as it was.
async function state(page) {
  return {
    lines: await sessionLines(page),
    summary: await summary(page),
    address: page.url(),
    heading: await page.$eval("#tour-heading", (node) => node.textContent),
  };
}

describe("lessons", () => {
  let browser;
  let scratch;
  before(async () => {
    browser = await launch();
    scratch = fs.mkdtempSync(path.join(os.tmpdir(), "deque-lessons-"));
  });
  after(async () => {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  });

  test("a lesson picked from a file tours its stages, each ending on the terminal's queue", async () => {
    const script = fs.readFileSync(FRONT_BLOCKS, "utf8");
    const stages = stagesOf(script);
    assert.equal(stages.length, 5);
    const page = await openPage(browser, { mode: "Lessons" });
    await pickFile(page, FRONT_BLOCKS);
    assert.equal(await lessonMessage(page), "");
    assert.equal(await page.$eval("#tour-heading", (node) => node.textContent), "Lesson");
    assert.deepEqual(
      await stageList(page),
      stages.map(({ title }, at) => ({ title, current: at === 0 })),
    );
    const ran = [];
    for (const [at, stage] of stages.entries()) {
      if (at > 0) {
        await press(page, "Next stage");
      }
      ran.push(...stage.commands);
      assert.equal(await stageTitle(page), stage.title);
      assert.deepEqual(await linesOf(page, "Script lines of the stage"), stage.commands);
      assert.equal(page.url().slice(page.url().indexOf("#")), lessonFragment(script, at + 1));
      const shown = terminalExplorer([...ran, "show"]).stdout.split("\n");
      assert.equal(
        await summary(page),
        shown.findLast((line) => /^len \d+, nblocks \d+$/.test(line)),
      );
      // Each of the stage's lines after the prompt, then what it printed:
      // the terminal's, after the lines of the stages before it, but for
      // show's picture, which the page draws.
      const earlier = ran.slice(0, ran.length - stage.commands.length);
      assert.deepEqual(
        await linesOf(page, "Stage output"),
        terminalTranscript(earlier, stage.commands).filter(Boolean),
        stage.title,
      );
    }
    assert.deepEqual(await pageListing(page), terminalListing(ran));
  });

  test("a lesson file dropped on the page opens as a picked one does, and the page stays", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    const address = page.url();
    const before = await beforeOpening(page);
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], "small.script", { type: "text/plain" }));
      document
        .querySelector("figure")
        .dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
    }, SMALL);
    await openedOrRefused(page, before);
    assert.equal(await lessonMessage(page), "");
    assert.equal(await stageTitle(page), "Stage 1: fill one block");
    assert.equal(page.url(), address.replace(/#.*$/, "") + lessonFragment(SMALL, 1));
  });

  test("a lesson pasted into the lesson box tours, and Back comes back to the session before it", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await typeLine(page, "push_back 7 8 9");
    const before = page.url();
    await pasteLesson(page, SMALL);
    assert.equal(await stageTitle(page), "Stage 1: fill one block");
    assert.equal(await page.$eval("#tour-stage-story", (node) => node.textContent), "Ten pushes fill the first block.");
    await press(page, "Next stage");
    await press(page, "Next stage");
    assert.equal(await stageTitle(page), "Stage 3: take two from the front");
    const next = await page.$('aria/Next stage[role="button"]');
    assert.equal(await next.evaluate((button) => button.disabled), true, "the third stage is the last");
    const lines = stagesOf(SMALL).flatMap(({ commands }) => commands);
    assert.deepEqual(await sessionLines(page), lines);
    assert.deepEqual(await pageListing(page), terminalListing(lines));

    await page.goBack();
    await page.waitForFunction((address) => window.location.href === address, {}, before);
    await settled(page);
    assert.deepEqual(await sessionLines(page), ["push_back 7 8 9"]);
  });

  test("a lesson carried in the address opens at its stage, and the report's tour=N still does", async () => {
    const page = await openPage(browser, { mode: "Lessons", fragment: lessonFragment(SMALL, 2) });
    assert.equal(await page.$eval("#tour-heading", (node) => node.textContent), "Lesson");
    assert.equal(await stageTitle(page), "Stage 2: one more");
    assert.deepEqual(
      (await stageList(page)).map(({ current }) => current),
      [false, true, false],
    );
    assert.equal(await summary(page), "len 11, nblocks 2");
    await page.reload();
    await settled(page);
    assert.equal(await stageTitle(page), "Stage 2: one more", "after a reload");

    const tour = await openPage(browser, { mode: "Lessons", fragment: "#tour=2" });
    assert.equal(await tour.$eval("#tour-heading", (node) => node.textContent), "Tour of the report");
    assert.equal(await stageTitle(tour), "Stage 2: the initial queue");
    await pasteLesson(tour, SMALL);
    await press(tour, "Back to the report's tour");
    assert.equal(tour.url().slice(tour.url().indexOf("#")), "#tour=1");
    assert.equal(await stageTitle(tour), "Stage 1: fill the queue from both ends");
  });

  test("a lesson link whose stage is not a number opens the lesson at its first stage, and says so", async () => {
    const page = await openPage(browser, { fragment: `#${new URLSearchParams({ lesson: SMALL, stage: "two" })}` });
    assert.equal(
      await refusal(page),
      "Part of this link was left out: stage=two is not a stage number, so the lesson opens at its first",
    );
    assert.equal(await stageTitle(page), "Stage 1: fill one block");
  });

  test("a lesson link at a stage it does not have, or of a malformed lesson, is refused and opens nothing", async () => {
    for (const [fragment, message] of [
      [lessonFragment(SMALL, 4), "This link cannot be opened: stage=4: the lesson has stages 1 to 3"],
      [
        lessonFragment("# Stage 1: a\npop_back\n", 1),
        "This link cannot be opened: the lesson it holds is refused: line 2: pop_back: the queue is empty",
      ],
    ]) {
      const page = await openPage(browser, { mode: "Lessons", fragment });
      assert.equal(await refusal(page), message);
      assert.deepEqual(await sessionLines(page), []);
      assert.equal(await summary(page), "len 0, nblocks 0");
    }
  });

  // Each malformed lesson, and the line its message must name.
  const MALFORMED = [
    {
      what: "a stage out of order",
      script: "# Stage 1: a\npush_back 1\n# Stage 3: c\nlist\n",
      message: "line 3: stage 3 where stage 2 comes next; stages are numbered from 1 in order",
    },
    {
      what: "a command before the first stage",
      script: "push_back 1\n# Stage 1: a\nlist\n",
      message: 'line 1: "push_back 1" comes before the first stage line, "# Stage 1: title"',
    },
    {
      what: "a stage without a command",
      script: "# Stage 1: a\npush_back 1\n# Stage 2: b\n# nothing to run\n",
      message: "line 3: Stage 2: b has no command",
    },
    {
      what: "a command the terminal refuses",
      script: "# Stage 1: a\npush_back 1..3\n\n# Stage 2: b\npop_front 5\n",
      terminal: true,
    },
    {
      what: "a misspelt command",
      script: "# Stage 1: a\npush_bakc 1\n",
      terminal: true,
    },
  ];

  for (const { what, script, message, terminal } of MALFORMED) {
    test(`a lesson with ${what} is refused with one message naming its line, and changes nothing`, async () => {
      const page = await openPage(browser, { mode: "Lessons" });
      await typeLine(page, "push_back 1..12");
      const before = await state(page);
      await pasteLesson(page, script);
      // The terminal's own words for the first line it refuses, with its
      // line number in the script.
      const expected = terminal ? terminalExplorer(script.split("\n").slice(0, -1)).stderr.split("\n")[0] : message;
      assert.match(expected, /^line \d+: /);
      assert.equal(await lessonMessage(page), `The pasted lesson cannot be opened: ${expected}`);
      assert.deepEqual(await state(page), before);
      const box = await page.$("aria/Lesson script");
      assert.equal(await box.evaluate((area) => area.getAttribute("aria-invalid")), "true");
    });
  }

  test("a file that is not UTF-8, or too long for the address, is refused by name and changes nothing", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    await typeLine(page, "push_back 1..3");
    const before = await state(page);
    const latin1 = path.join(scratch, "latin1.script");
    fs.writeFileSync(latin1, Buffer.from("# Stage 1: a\n# caf\xe9\npush_back 1\n", "latin1"));
    await pickFile(page, latin1);
    assert.equal(await lessonMessage(page), "latin1.script: line 2 is not UTF-8 text");
    assert.deepEqual(await state(page), before);

    const long = path.join(scratch, "long.script");
    fs.writeFileSync(long, `# Stage 1: a\npush_back 1\n${"#".repeat(2_000_001)}\n`);
    await pickFile(page, long);
    assert.match(await lessonMessage(page), /^long\.script is too long for a lesson: it holds 2000027 bytes/);
    assert.deepEqual(await state(page), before);

    // Short as a script, but each é takes six characters in the address.
    await pasteLesson(page, `# Stage 1: a\npush_back 1\n# ${"é".repeat(400_000)}\n`);
    assert.match(
      await lessonMessage(page),
      /^The pasted lesson cannot be opened: the lesson is too long for the page's address: it takes 24000\d\d characters, and the page keeps at most 2000000$/,
    );
    assert.deepEqual(await state(page), before);
  });

  test("a script pasted into the command box runs as lines, and stops at the first refused one, named by its line", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    const box = await page.$("aria/Command line");
    const lines = ["push_back 1..25", "pop_front 3", "push_front -2 -1", "locate 4"];
    await pasteIntoCommandBox(page, lines.join("\n"));
    assert.deepEqual(await sessionLines(page), lines);
    assert.deepEqual(await pageListing(page), terminalListing(lines));

    const refused = ["pop_back 2", "pop_front 99", "push_back 5", "push_back 6"];
    await pasteIntoCommandBox(page, refused.join("\r\n"));
    const terminal = terminalExplorer([...lines, "list", ...refused]).stderr.split("\n")[0];
    const words = terminal.slice(terminal.indexOf(": ") + 2);
    assert.equal(await refusal(page), `line 2 of the paste: ${words} The 2 lines after it did not run.`);
    assert.deepEqual(await sessionLines(page), [...lines, "list", "pop_back 2"]);
    assert.equal(await box.evaluate((input) => input.value), "pop_front 99");
    assert.deepEqual(await pageListing(page), terminalListing([...lines, "pop_back 2"]));
  });

  test("a lesson opens and tours by keyboard alone", async () => {
    const page = await openPage(browser, { mode: "Lessons" });
    const box = await page.$("aria/Lesson script");
    await box.focus();
    await page.keyboard.type("# Stage 1: one\npush_back 1\n# Stage 2: two\npush_back 2\n# Stage 3: three\npop_front");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Open the pasted lesson");
    await pressKey(page, "Enter");
    assert.equal(await stageTitle(page), "Stage 1: one");
    // The list of stages is one stop of the Tab key, at the stage shown:
    // Up, Down, Home and End move along it, and Enter goes to a stage.
    const focused = () => page.evaluate(() => document.activeElement.textContent);
    await page.focus('[aria-label="Stages"] button[tabindex="0"]');
    assert.equal(await focused(), "Stage 1: one");
    await page.keyboard.press("End");
    assert.equal(await focused(), "Stage 3: three");
    await page.keyboard.press("ArrowUp");
    assert.equal(await focused(), "Stage 2: two");
    await page.keyboard.press("ArrowDown");
    await pressKey(page, "Enter");
    assert.equal(await stageTitle(page), "Stage 3: three");
    assert.equal(await focused(), "Stage 3: three");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.closest('[aria-label="Stages"]') !== null), false);
    // Back past the list, one stop, to the tour's buttons, Next stage left
    // out at the last stage.
    await page.keyboard.down("Shift");
    for (let step = 0; step < 3; step += 1) {
      await page.keyboard.press("Tab");
    }
    await page.keyboard.up("Shift");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Previous stage");
    await pressKey(page, "ArrowLeft");
    assert.equal(await stageTitle(page), "Stage 2: two");
    assert.equal(await summary(page), "len 2, nblocks 1");
  });

  for (const scheme of ["light", "dark"]) {
    test(`axe-core finds no violation with a lesson open and one refused, in the ${scheme} scheme`, async () => {
      const page = await openPage(browser, { mode: "Lessons", fragment: lessonFragment(SMALL, 2) });
      await pasteLesson(page, "size\n");
      assert.notEqual(await lessonMessage(page), "");
      assert.deepEqual(await accessibilityViolations(page, scheme), []);
    });
  }

  test("a lesson open, and one refused, fit a phone's 375 px without sideways scrolling", async () => {
    const long = `# Stage 1: ${"a-title-with-no-blank-to-break-at-".repeat(4)}\npush_back 1\n`;
    const page = await openPage(browser, {
      mode: "Lessons",
      width: 375,
      height: 740,
      fragment: lessonFragment(long, 1),
    });
    await pasteLesson(page, `${"push_back_with_no_blank_to_break_at_".repeat(4)}\n`);
    assert.notEqual(await lessonMessage(page), "");
    await assertNoSidewaysScrolling(page);
  });
});
