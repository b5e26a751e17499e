// What the page tests share: a headless Chromium with the built page open
// from a file, as a learner opens it, and ways to read the page as a person
// does: by role, label and visible text.
"use strict";

const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const pagePath = path.resolve(process.env.DEQUE_PAGE || path.join(root, "build-web/deque-explore.html"));
const explorerPath = path.resolve(process.env.DEQUE_EXPLORE || path.join(root, "build/deque-explore"));
const pageUrl = pathToFileURL(pagePath).href;
// The same page with its memory capped, for a line that runs out of it.
const smallMemoryPagePath = path.resolve(
  process.env.DEQUE_SMALL_MEMORY_PAGE || path.join(root, "build-web/tests/deque-explore-small-memory.html"),
);

function requireFile(file, how) {
  if (!fs.existsSync(file)) {
    throw new Error(`${file} is missing: ${how}`);
  }
}

async function launch() {
  requireFile(pagePath, "build it with emcmake cmake -S . -B build-web && cmake --build build-web");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "deque-page-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Opens the page at the given width, with motion or without, and waits for
// the command box to take lines. Every request the page makes is kept, and
// so is every error it raises. With smallMemory, the page opened is the one
// whose memory is capped. With wait false, it waits only for the page to
// take lines, not for the address's session to be shown. With `mode`,
// that mode's tab is opened; with costChart, the cost chart is shown.
async function openPage(
  browser,
  {
    width = 1200,
    height = 900,
    fragment = "",
    reducedMotion = true,
    smallMemory = false,
    wait = true,
    mode = null,
    costChart = false,
  } = {},
) {
  const url = smallMemory ? pathToFileURL(smallMemoryPagePath).href : pageUrl;
  if (smallMemory) {
    requireFile(smallMemoryPagePath, "build it with cmake --build build-web --target deque-explore-page-small-memory");
  }
  // One page at a time: a page left behind a newer one is throttled.
  await Promise.all((await browser.pages()).map((open) => open.close()));
  const page = await browser.newPage();
  page.requests = [];
  page.errors = [];
  page.on("request", (request) => page.requests.push(request.url()));
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.setViewport({ width, height });
  // Every task that holds the page's thread 50 ms or more, as the browser
  // reports it, in milliseconds: see longestTask. They are kept under a
  // symbol, so that the page's global scope holds no new name.
  await page.evaluateOnNewDocument(() => {
    const tasks = [];
    Object.defineProperty(window, Symbol.for("long tasks seen"), { value: tasks });
    new PerformanceObserver((list) => tasks.push(...list.getEntries().map((entry) => entry.duration))).observe({
      type: "longtask",
      buffered: true,
    });
  });
  await page.emulateMediaFeatures([
    { name: "prefers-reduced-motion", value: reducedMotion ? "reduce" : "no-preference" },
  ]);
  await page.goto(url + fragment);
  const box = await page.waitForSelector("aria/Command line");
  await page.waitForFunction((input) => !input.disabled, {}, box);
  if (wait) {
    await settled(page);
  }
  if (mode) {
    await openMode(page, mode);
  }
  if (costChart) {
    await page.click('aria/Cost chart[role="button"]');
  }
  return page;
}

// Waits until the page has shown the answer to everything asked of it:
// the explorer runs in a thread of its own, and the page says it is busy
// while any request waits or runs, and how many it has answered. With
// `after`, at least one more than that many must have been answered.
async function settled(page, after = -1) {
  await page.waitForFunction(
    (count) => {
      const main = document.querySelector("main");
      return main.getAttribute("aria-busy") !== "true" && Number(main.dataset.answered || 0) > count;
    },
    {},
    after,
  );
}

// The longest time the page's thread was held by one task since it opened,
// or since the last call, in milliseconds; 0 when no task took 50 ms.
async function longestTask(page) {
  return page.evaluate(() => Math.max(0, ...window[Symbol.for("long tasks seen")].splice(0)));
}

// How many requests the page has answered so far.
async function answered(page) {
  return page.$eval("main", (main) => Number(main.dataset.answered || 0));
}

// Types a line into the command box and presses Enter, as a learner does,
// and waits for its answer.
async function typeLine(page, line) {
  const box = await page.$("aria/Command line");
  await box.click({ clickCount: 3 });
  await page.keyboard.press("Backspace");
  await box.type(line);
  const before = await answered(page);
  await page.keyboard.press("Enter");
  await settled(page, before);
}

// Presses the button of that name and waits for what it asked.
async function press(page, name) {
  const button = await page.$(`aria/${name}[role="button"]`);
  assert.ok(button, `no button named ${name}`);
  const before = await answered(page);
  await button.click();
  await settled(page, before);
}

// Opens one of the page's modes by its tab, as a learner does.
async function openMode(page, name) {
  const tab = await page.$(`aria/${name}[role="tab"]`);
  assert.ok(tab, `no tab named ${name}`);
  await tab.click();
  await page.waitForFunction((chosen) => chosen.getAttribute("aria-selected") === "true", {}, tab);
}

// Presses a key where the focus is and waits for what it asked.
async function pressKey(page, key) {
  const before = await answered(page);
  await page.keyboard.press(key);
  await settled(page, before);
}

// The lines of the session as the list shows them, and the one whose
// queue is shown (null for none).
async function sessionLines(page) {
  return page.$$eval('[role="listbox"][aria-label="Lines run"] [role="option"]', (options) =>
    options.map((option) => option.lastElementChild.textContent),
  );
}

async function currentLine(page) {
  return page.$$eval('[aria-label="Lines run"] [aria-selected="true"]', (options) =>
    options.map((option) => option.lastElementChild.textContent),
  );
}

// Clicks the line of the session with that number, counted from 1.
async function pickLine(page, number) {
  const before = await answered(page);
  await page.click(`[aria-label="Lines run"] [role="option"][aria-posinset="${number}"]`);
  await settled(page, before);
}

// The blocks drawn as leaving the queue, by the labels they had.
async function releasedBlocks(page) {
  return page.evaluate(() => [...document.querySelectorAll("svg [data-label]")].map((row) => row.dataset.label));
}

// The blocks drawn, first to last: each block's label ("block 0 #5") and its
// slots' labels ("slot 5: -14", "slot 0: free").
async function drawnBlocks(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('[role="group"][aria-label^="block "]')].map((block) => ({
      label: block.getAttribute("aria-label"),
      slots: [...block.querySelectorAll('[role="img"]')].map((slot) => slot.getAttribute("aria-label")),
    })),
  );
}

// The text of the element a label names (aria-label or a <label>).
async function textOf(page, label) {
  const element = await page.$(`aria/${label}`);
  assert.ok(element, `nothing on the page is labelled ${label}`);
  return element.evaluate((node) => node.textContent);
}

// The lines of a list or block of text that a label names, one per line.
async function linesOf(page, label) {
  const element = await page.$(`aria/${label}`);
  assert.ok(element, `nothing on the page is labelled ${label}`);
  return element.evaluate((node) =>
    node.children.length > 0
      ? [...node.children].map((child) => child.textContent)
      : node.textContent.split("\n").filter((line) => line !== ""),
  );
}

// What the page last said to a screen reader.
async function announcement(page) {
  return page.$eval('[role="status"]', (node) => node.textContent);
}

// The message beside the command box.
async function refusal(page) {
  return page.$eval("[role=alert]", (node) => node.textContent);
}

// The marks drawn under the slots: "head_pos 5", "tail_pos 0", "position 27".
async function marks(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('svg [role="img"]')]
      .map((mark) => mark.getAttribute("aria-label"))
      .filter((label) => !label.startsWith("slot ")),
  );
}

// The picture's summary line, "len 36, nblocks 5", as drawn above it.
async function summary(page) {
  return page.$eval("figure svg > text", (text) => text.textContent);
}

// The text alternative of the picture.
async function pictureAlternative(page) {
  return page.$eval("figure svg", (svg) => svg.getAttribute("aria-label"));
}

// Pastes `text` into the command box, as a learner pastes a script from a
// file, and returns at once, while the explorer runs it.
async function startPaste(page, text) {
  const box = await page.$("aria/Command line");
  await box.focus();
  await box.evaluate((input, pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    input.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

// Pastes `text` into the command box, as a learner pastes a script from a
// file, and waits for what it ran to be shown.
async function pasteIntoCommandBox(page, text) {
  const before = await answered(page);
  await startPaste(page, text);
  await page.waitForFunction((count) => Number(document.querySelector("main").dataset.answered) > count, {}, before);
  await settled(page);
}

const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// What axe-core finds wrong for a reader of the page as it stands, in the
// colour scheme `scheme` with motion reduced: each violation as its rule,
// its help and the elements it names. Asserts that axe-core ran rules at
// all, so that finding none means something.
async function accessibilityViolations(page, scheme) {
  await page.emulateMediaFeatures([
    { name: "prefers-color-scheme", value: scheme },
    { name: "prefers-reduced-motion", value: "reduce" },
  ]);
  if (!(await page.evaluate(() => "axe" in window))) {
    await page.evaluate(axeSource);
  }
  const result = await page.evaluate(() => window.axe.run(document));
  assert.ok(result.passes.length > 0, "axe-core ran its rules");
  return result.violations.map(
    (violation) =>
      `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(" ")).join(", ")})`,
  );
}

// Asserts that the page is no wider than its window: nothing makes a
// reader scroll sideways.
async function assertNoSidewaysScrolling(page) {
  const widths = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    window: window.innerWidth,
  }));
  assert.ok(widths.page <= widths.window, `the page is ${widths.page} px wide in a window of ${widths.window}`);
}

// Lets the page download into a folder of its own, and returns a function
// that presses a button (by the keyboard with `keyboard`) and gives the
// bytes the download saved, once the browser says it is complete.
async function downloads(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "deque-downloads-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", {
    behavior: "allowAndName",
    downloadPath: folder,
    eventsEnabled: true,
  });
  return async (name, { keyboard = false } = {}) => {
    const done = new Promise((resolve, reject) => {
      let suggested = null;
      cdp.on("Browser.downloadWillBegin", (event) => {
        suggested = event.suggestedFilename;
      });
      const progress = (event) => {
        if (event.state === "completed") {
          cdp.off("Browser.downloadProgress", progress);
          resolve({ name: suggested, bytes: fs.readFileSync(path.join(folder, event.guid)) });
        } else if (event.state === "canceled") {
          reject(new Error(`the download of ${name} was cancelled`));
        }
      };
      cdp.on("Browser.downloadProgress", progress);
    });
    const button = await page.$(`aria/${name}[role="button"]`);
    assert.ok(button, `no button named ${name}`);
    if (keyboard) {
      await button.focus();
      await page.keyboard.press("Enter");
    } else {
      await button.click();
    }
    return done;
  };
}

// What the terminal explorer prints for a script, on standard output and
// standard error: run plainly, or with --watch, whose transcript tells
// what every change did; with --compare, the std::deque<int> beside it from
// the first line; with memoryKiB, in that much address space.
function terminalExplorer(lines, { watch = false, compare = false, memoryKiB = 0 } = {}) {
  requireFile(explorerPath, "build it with cmake -S . -B build && cmake --build build --target deque-explore");
  const options = [...(watch ? ["--watch"] : []), ...(compare ? ["--compare"] : [])];
  const [command, args] =
    memoryKiB === 0
      ? [explorerPath, options]
      : ["/bin/sh", ["-c", `ulimit -v ${memoryKiB} && exec "$0" "$@"`, explorerPath, ...options]];
  const result = spawnSync(command, args, { input: `${lines.join("\n")}\n`, encoding: "utf8" });
  assert.equal(result.error, undefined, `${explorerPath} did not run`);
  return { stdout: result.stdout, stderr: result.stderr };
}

// What the terminal explorer prints for each of `lines`, run after
// `earlier`, as a transcript: each line after the prompt, then what it
// printed; the pictures that `show` and `locate` print are the page's
// drawing instead.
function terminalTranscript(earlier, lines) {
  const marker = "(the next line)";
  const script = [
    ...earlier,
    `echo ${marker}`,
    ...lines.flatMap((line) => [line === "show" ? "" : line, `echo ${marker}`]),
  ];
  const printed = terminalExplorer(script).stdout.split("\n");
  const sections = [[]];
  let drawing = false;
  for (const line of printed.slice(0, -1)) {
    if (line === marker) {
      sections.push([]);
      drawing = false;
    } else {
      // The picture that locate prints after its working is the page's
      // drawing.
      drawing ||= /^len \d+, nblocks \d+$/.test(line);
      if (!drawing) {
        sections.at(-1).push(line);
      }
    }
  }
  assert.equal(sections.length, lines.length + 2, "each line's output is marked off");
  return lines.flatMap((line, at) => [`deque> ${line}`, ...sections[at + 1]]);
}

// The narration the terminal explorer prints after each line of a --watch
// transcript: the lines between the command and the picture.
function terminalNarration(lines) {
  const transcript = terminalExplorer(lines, { watch: true }).stdout.split("\n");
  return lines.map((line) => {
    const start = transcript.indexOf(`deque> ${line}`);
    assert.notEqual(start, -1, `the transcript has no line ${line}`);
    transcript.splice(0, start + 1);
    const end = transcript.findIndex((text) => /^len \d+, nblocks \d+$/.test(text));
    return transcript.slice(0, end);
  });
}

// The command lines of a lesson's first stage: those after its
// "# Stage 1: ..." line, up to the next stage's, that are neither blank nor
// comments (the format web/tour_stages.h describes).
function firstStageCommands(script) {
  const lines = script.split("\n").map((line) => line.trim());
  const start = lines.findIndex((line) => line.startsWith("# Stage 1:"));
  assert.notEqual(start, -1, "the script has no first stage");
  const rest = lines.slice(start + 1);
  const end = rest.findIndex((line) => line.startsWith("# Stage "));
  const commands = rest.slice(0, end === -1 ? rest.length : end).filter((line) => line && !line.startsWith("#"));
  assert.ok(commands.length > 0, "the script's first stage has no command");
  return commands;
}

// The report's queue in the fields and slots the report's layout gives,
// built by the commands of the first stage of examples/report.script.
const FIRST_QUEUE = firstStageCommands(fs.readFileSync(path.join(root, "examples/report.script"), "utf8"));

module.exports = {
  downloads,
  pasteIntoCommandBox,
  startPaste,
  accessibilityViolations,
  assertNoSidewaysScrolling,
  announcement,
  root,
  launch,
  openPage,
  settled,
  answered,
  longestTask,
  typeLine,
  press,
  openMode,
  pressKey,
  sessionLines,
  currentLine,
  pickLine,
  drawnBlocks,
  releasedBlocks,
  textOf,
  marks,
  summary,
  pictureAlternative,
  linesOf,
  refusal,
  terminalExplorer,
  terminalNarration,
  terminalTranscript,
  FIRST_QUEUE,
};
