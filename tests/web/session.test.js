// Back and forth through a session, and the session in the page's address.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  announcement,
  launch,
  openPage,
  settled,
  typeLine,
  press,
  pressKey,
  sessionLines,
  currentLine,
  pickLine,
  drawnBlocks,
  summary,
  refusal,
  linesOf,
  terminalExplorer,
} = require("./support");

const LINES = [
  "push_back 0..14",
  "push_front -8..-1",
  "pop_back 9",
  "push_front -30..-20",
  "pop_front 4",
  "clear",
  "push_back 7",
];

// Block labels without what the last line did to them.
const plainBlocks = (blocks) => blocks.map(({ label, slots }) => ({ label: label.replace(/,.*$/, ""), slots }));

async function pictureOf(page) {
  return { summary: await summary(page), blocks: plainBlocks(await drawnBlocks(page)) };
}

describe("the session", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("stepping back and forward, or picking a line, shows each earlier queue exactly", async () => {
    const page = await openPage(browser);
    const pictures = [await pictureOf(page)];
    for (const line of LINES) {
      await typeLine(page, line);
      pictures.push(await pictureOf(page));
    }
    // Each queue as the terminal lists it after the same lines, so that the
    // pictures are checked against the other surface too.
    for (let count = 1; count <= LINES.length; count += 1) {
      const listing = terminalExplorer([...LINES.slice(0, count), "size"])
        .stdout.trim()
        .split("\n");
      assert.equal(pictures[count].summary.split(",")[0], `len ${listing.at(-1)}`);
    }
    for (let count = LINES.length - 1; count >= 0; count -= 1) {
      await press(page, "Step back");
      assert.deepEqual(await pictureOf(page), pictures[count], `back to ${count} lines`);
    }
    for (let count = 1; count <= LINES.length; count += 1) {
      await press(page, "Step forward");
      assert.deepEqual(await pictureOf(page), pictures[count], `forward to ${count} lines`);
    }
    await pickLine(page, 3);
    assert.deepEqual(await pictureOf(page), pictures[3]);
    assert.deepEqual(await currentLine(page), [LINES[2]]);
  });

  test("a line typed after stepping back takes the place of the lines after it", async () => {
    const page = await openPage(browser);
    for (const line of LINES.slice(0, 3)) {
      await typeLine(page, line);
    }
    await press(page, "Step back");
    await typeLine(page, "push_back 99");
    assert.deepEqual(await sessionLines(page), [...LINES.slice(0, 2), "push_back 99"]);
  });

  test("a reload and a copied link restore the session and where it stood", async () => {
    const page = await openPage(browser);
    for (const line of LINES) {
      await typeLine(page, line);
    }
    await press(page, "Step back");
    await press(page, "Step back");
    const expected = await pictureOf(page);
    const address = page.url();
    assert.match(address, /#session=/);
    await page.reload();
    await page.waitForFunction(() => document.querySelector("figure svg") !== null);
    await settled(page);
    assert.deepEqual(await pictureOf(page), expected, "after a reload");
    await page.close();
    const other = await openPage(browser, { fragment: address.slice(address.indexOf("#")) });
    assert.deepEqual(await pictureOf(other), expected, "from the copied link");
    await press(other, "Step forward");
    await press(other, "Step forward");
    assert.equal((await pictureOf(other)).summary, "len 1, nblocks 1");
  });

  test("a link with lines that fail shows the lines that run, and tells each line left out with why", async () => {
    const fragment = `#${new URLSearchParams({ session: "push_back 1..12\npop_front 50\nfrobnicate\npop_back 2" })}`;
    const page = await openPage(browser, { fragment });
    assert.equal(await summary(page), "len 10, nblocks 1");
    assert.deepEqual(await sessionLines(page), ["push_back 1..12", "pop_back 2"]);
    // Each as the terminal reports the same line of the same script.
    const terminal = terminalExplorer(["push_back 1..12", "pop_front 50", "frobnicate"]).stderr.trim().split("\n");
    assert.deepEqual(await linesOf(page, "Lines left out, each with why"), terminal);
    assert.equal(await announcement(page), "2 lines of the link were left out");
  });

  test("a link with one line that fails says so in the singular", async () => {
    const fragment = `#${new URLSearchParams({ session: "push_back 1..3\npop_front 5\npop_back" })}`;
    const page = await openPage(browser, { fragment });
    assert.deepEqual(await sessionLines(page), ["push_back 1..3", "pop_back"]);
    assert.equal(await announcement(page), "1 line of the link was left out");
  });

  const heavyLink = (pairs) =>
    `#${new URLSearchParams({ session: Array(pairs).fill("push_back 1..10000000\nclear").join("\n"), at: "0" })}`;

  test("a link whose lines would take too much work is refused with a message that says so", async () => {
    const page = await openPage(browser, { fragment: heavyLink(100) });
    assert.equal(
      await refusal(page),
      "This link cannot be opened: its lines would push, pop or read 2000000200 elements, over the page's budget of 250000000 for a link",
    );
    assert.equal(await summary(page), "len 0, nblocks 0");
    assert.deepEqual(await sessionLines(page), []);
  });

  test("a long replay shows its progress, leaves the page answering, and can be cancelled", async () => {
    const page = await openPage(browser, { fragment: heavyLink(10), wait: false });
    await page.waitForSelector('aria/Cancel[role="button"]', { visible: true });
    const progress = await page.$eval("#progress-text", (text) => text.textContent);
    assert.match(progress, /^Running the session's lines: \d+ of 20$/);
    // The page's own thread is free: the box takes what is typed at once.
    const box = await page.$("aria/Command line");
    await box.type("size");
    assert.equal(await box.evaluate((input) => input.value), "size");
    await (await page.$('aria/Cancel[role="button"]')).click();
    await page.waitForFunction(() => document.querySelector("#progress").hidden);
    await settled(page);
    assert.equal(await summary(page), "len 0, nblocks 0");
    assert.deepEqual(await sessionLines(page), []);
    assert.equal(new URL(page.url()).hash, "", "the address holds the session shown");
    await typeLine(page, "push_back 1..3");
    assert.equal(await summary(page), "len 3, nblocks 1", "the explorer goes on after the cancel");
  });

  // at= must be a plain decimal number of lines within the session; one
  // that is not is left out, and the lines open to their last.
  for (const at of ["0x2", "1e1", "2abc", "-1", "4", " 1", "+1"]) {
    test(`a link with at=${JSON.stringify(at)} opens its lines to the last and says at= was left out`, async () => {
      const fragment = `#${new URLSearchParams({ session: "push_back 1..12\npop_front 2\npop_back 2", at })}`;
      const page = await openPage(browser, { fragment });
      assert.match(
        await refusal(page),
        new RegExp(
          `^Part of this link was left out: at=.* is not a number of lines from 0 to 3, the lines the link holds, so they open to their last$`,
        ),
      );
      assert.equal(await summary(page), "len 8, nblocks 1");
      assert.deepEqual(await sessionLines(page), ["push_back 1..12", "pop_front 2", "pop_back 2"]);
    });
  }

  test("a link with at=2 shows the queue after two of its lines", async () => {
    const fragment = `#${new URLSearchParams({ session: "push_back 1..12\npop_front 2\npop_back 2", at: "2" })}`;
    const page = await openPage(browser, { fragment });
    assert.equal(await summary(page), "len 10, nblocks 2");
    assert.deepEqual(await currentLine(page), ["pop_front 2"]);
  });

  for (const [name, end] of [
    ["CRLF", "\r\n"],
    ["a lone CR", "\r"],
  ]) {
    test(`${name} ends the lines of a link, and no carriage return is left in them`, async () => {
      const fragment = `#${new URLSearchParams({ session: ["push_back 1..12", "pop_front 2", "pop_back"].join(end) })}`;
      const page = await openPage(browser, { fragment });
      assert.deepEqual(await sessionLines(page), ["push_back 1..12", "pop_front 2", "pop_back"]);
      assert.equal(await summary(page), "len 9, nblocks 2");
    });
  }

  test("a line after which the session would not fit in the address is refused when typed, and nothing is cut", async () => {
    // Lines of about 4000 bytes whose characters the address spells as three:
    // a little more than 160 of them pass 2 MB.
    const long = `echo ${"\u00e9".repeat(1990)}`;
    const fragment = `#${new URLSearchParams({ session: Array(160).fill(long).join("\n") })}`;
    const page = await openPage(browser, { fragment });
    assert.equal(await page.$$eval('[role="option"]', (options) => options.at(-1).getAttribute("aria-setsize")), "160");
    let refused = "";
    for (let line = 0; line < 20 && refused === ""; line += 1) {
      // Put in the box at once: typed key by key, 4000 characters take minutes.
      const box = await page.$("aria/Command line");
      await box.evaluate((input, text) => {
        input.value = text;
      }, long);
      await box.focus();
      await pressKey(page, "Enter");
      refused = await refusal(page);
    }
    assert.match(refused, /the session would be too long for the page's address \(2000000 characters\)/);
    const kept = await page.$eval('[role="option"]', (option) => Number(option.getAttribute("aria-setsize")));
    await page.reload();
    await page.waitForFunction(() => document.querySelector("figure svg") !== null);
    await settled(page);
    const reopened = await page.$eval('[role="option"]', (option) => Number(option.getAttribute("aria-setsize")));
    assert.equal(reopened, kept, "every line typed comes back after a reload");
  });

  test("the session list is one tab stop, walked with the arrow keys, and keeps only the lines in sight", async () => {
    const lines = Array.from({ length: 50000 }, (_, at) => `push_back ${at}`);
    const page = await openPage(browser, { fragment: `#${new URLSearchParams({ session: lines.join("\n") })}` });
    assert.equal(await summary(page), "len 50000, nblocks 5000");
    const options = await page.$$eval('[role="option"]', (found) => found.length);
    assert.ok(options < 100, `${options} lines are in the document`);
    await page.focus('[aria-label="Lines run"]');
    await pressKey(page, "ArrowUp");
    assert.equal(await summary(page), "len 49999, nblocks 5000");
    assert.deepEqual(await currentLine(page), ["push_back 49998"]);
    await pressKey(page, "Home");
    assert.equal(await summary(page), "len 0, nblocks 0");
    const focused = await page.evaluate(() => document.activeElement.getAttribute("aria-label"));
    assert.equal(focused, "Lines run", "the focus stays on the list");
    await typeLine(page, "push_back 7");
    assert.deepEqual(
      await sessionLines(page),
      ["push_back 7"],
      "a line typed at the start takes the place of the rest",
    );
  });

  test("stepping back announces the line now shown, and the focus never falls to the page", async () => {
    const page = await openPage(browser);
    await typeLine(page, "push_back 1..12");
    await typeLine(page, "pop_front 3");
    await press(page, "Step back");
    assert.equal(await announcement(page), "Showing the queue after line 1: push_back 1..12");
    await press(page, "Step back");
    assert.equal(await announcement(page), "Showing the queue before line 1");
    const focused = await page.evaluate(() => document.activeElement.textContent);
    assert.equal(focused, "Step forward", "the focus moves from the button that was disabled");
  });
});
