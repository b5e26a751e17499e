// The page as a whole: nothing asked of anywhere but itself, a phone's
// width without sideways scrolling, and no accessibility violation that
// axe-core finds, in the light and the dark scheme.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { after, before, describe, test } = require("node:test");
const {
  root,
  accessibilityViolations,
  assertNoSidewaysScrolling,
  launch,
  openPage,
  typeLine,
  press,
  openMode,
  summary,
  FIRST_QUEUE,
} = require("./support");

const pageUrl = pathToFileURL(
  path.resolve(process.env.DEQUE_PAGE || path.join(root, "build-web/deque-explore.html")),
).href;

// A page that shows everything it can: a queue, a locate, the session and the tour.
async function busyPage(browser, options) {
  const page = await openPage(browser, options);
  for (const line of [...FIRST_QUEUE, "pop_back", "locate 27"]) {
    await typeLine(page, line);
  }
  await openMode(page, "Lessons");
  await press(page, "Start the tour");
  return page;
}

describe("the page", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("asks for nothing beyond its own file", async () => {
    const page = await busyPage(browser);
    const own = page.url().replace(/#.*$/, "");
    // data: and blob: addresses hold what the page made from its own text.
    const elsewhere = page.requests.filter((url) => url.replace(/#.*$/, "") !== own && !/^(data|blob):/.test(url));
    assert.deepEqual(elsewhere, []);
    assert.deepEqual(page.errors, []);
  });

  test("fits a phone's 375 px without sideways scrolling", async () => {
    const page = await busyPage(browser, { width: 375, height: 740 });
    await assertNoSidewaysScrolling(page);
    assert.equal(await summary(page), "len 36, nblocks 5", "the tour's first stage makes the report's first queue");
  });

  test("at a phone's width the drawing's text stays readable", async () => {
    const page = await busyPage(browser, { width: 375, height: 740 });
    const smallest = await page.$$eval("figure svg text", (texts) =>
      Math.min(...texts.filter((text) => text.textContent !== "").map((text) => text.getBoundingClientRect().height)),
    );
    assert.ok(smallest >= 11, `the smallest text of the drawing is ${smallest.toFixed(1)} px high`);
  });

  test("its policy allows no eval, and the explorer runs off the page's thread", async () => {
    const page = await openPage(browser);
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    assert.ok(!policy.includes("'unsafe-eval'"), policy);
    const workers = page.workers();
    assert.equal(workers.length, 1, "one worker runs the explorer");
    await typeLine(page, "push_back 1..12");
    assert.equal(await summary(page), "len 12, nblocks 2");
    assert.deepEqual(page.errors, []);
  });

  // What the status says is recorded from the moment the page's document
  // is read, before the explorer's thread can have answered.
  test("says that the explorer is loading, then that it is ready", async () => {
    await Promise.all((await browser.pages()).map((open) => open.close()));
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const said = [];
      Object.defineProperty(window, Symbol.for("statuses said"), { value: said });
      document.addEventListener("DOMContentLoaded", () => {
        const statuses = [...document.querySelectorAll('[role="status"]')];
        const record = () => said.push(statuses.map((status) => status.textContent.replace(/\s+/g, " ").trim()));
        record();
        new MutationObserver(record).observe(document.body, { subtree: true, childList: true, characterData: true });
      });
    });
    await page.goto(pageUrl);
    const box = await page.waitForSelector("aria/Command line");
    await page.waitForFunction((input) => !input.disabled, {}, box);
    const said = await page.evaluate(() => window[Symbol.for("statuses said")]);
    assert.ok(
      said[0].includes("Loading the explorer: the queue's C++ code, compiled to WebAssembly…"),
      JSON.stringify(said[0]),
    );
    assert.ok(said.at(-1).includes("The explorer is ready"), JSON.stringify(said.at(-1)));
    assert.ok(!said.at(-1).some((text) => text.startsWith("Loading")), "loading is no longer said");
  });

  test("no name of its own in the global scope", async () => {
    const page = await openPage(browser);
    // The names of an empty page opened the same way, from a file.
    const empty = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "deque-empty-")), "empty.html");
    fs.writeFileSync(empty, "<!DOCTYPE html><title>empty</title>");
    const blank = await browser.newPage();
    await blank.goto(pathToFileURL(empty).href);
    const standard = new Set(await blank.evaluate(() => Object.getOwnPropertyNames(window)));
    await blank.close();
    fs.rmSync(path.dirname(empty), { recursive: true });
    const own = await page.evaluate(() => Object.getOwnPropertyNames(window));
    // Puppeteer's own, for the queries by role and label, are left aside.
    const puppeteers = (name) => /^(puppeteer_)?_*ariaQuerySelector/.test(name);
    assert.deepEqual(
      own.filter((name) => !standard.has(name) && !puppeteers(name)),
      [],
    );
  });

  // The explorer's thread is a module: nothing of worker.js, nor of the
  // compiled module's script, is a name of its global scope.
  test("no name of its own in the explorer's thread's global scope", async () => {
    const page = await openPage(browser);
    const [worker] = page.workers();
    const own = await worker.evaluate(() => Object.getOwnPropertyNames(self));
    const standard = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const blank = new Worker("data:text/javascript,postMessage(Object.getOwnPropertyNames(self))", {
            type: "module",
          });
          blank.onmessage = ({ data }) => {
            blank.terminate();
            resolve(data);
          };
        }),
    );
    assert.ok(standard.includes("postMessage"), "the blank thread's names are read");
    assert.deepEqual(
      own.filter((name) => !standard.includes(name)),
      [],
    );
  });

  for (const scheme of ["light", "dark"]) {
    test(`axe-core finds no violation in the ${scheme} scheme`, async () => {
      const page = await openPage(browser);
      for (const line of [...FIRST_QUEUE, "pop_back", "locate 27", "pop_front 99"]) {
        await typeLine(page, line);
      }
      await openMode(page, "Lessons");
      await press(page, "Start the tour");
      assert.deepEqual(await accessibilityViolations(page, scheme), []);
    });
  }
});
