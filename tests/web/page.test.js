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
