// Back and forth through a session, and the session in the page's address.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const { launch, openPage, typeLine, drawnBlocks, summary, terminalExplorer } = require("./support");

const LINES = ["push_back 0..14", "push_front -8..-1", "pop_back 9", "push_front -30..-20", "pop_front 4", "clear",
  "push_back 7"];

// Block labels without what the last line did to them.
const plainBlocks = (blocks) => blocks.map(({ label, slots }) => ({ label: label.replace(/,.*$/, ""), slots }));

async function pictureOf(page) {
  return { summary: await summary(page), blocks: plainBlocks(await drawnBlocks(page)) };
}

async function press(page, name) {
  const button = await page.$(`aria/${name}[role="button"]`);
  await button.click();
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
      const listing = terminalExplorer([...LINES.slice(0, count), "size"]).stdout.trim().split("\n");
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
    await press(page, `Show the queue after line 3: ${LINES[2]}`);
    assert.deepEqual(await pictureOf(page), pictures[3]);
    const current = await page.$$eval('[aria-label="Lines run"] [aria-current="step"]', (nodes) => nodes.map((node) => node.textContent));
    assert.deepEqual(current, [LINES[2]]);
  });

  test("a line typed after stepping back takes the place of the lines after it", async () => {
    const page = await openPage(browser);
    for (const line of LINES.slice(0, 3)) {
      await typeLine(page, line);
    }
    await press(page, "Step back");
    await typeLine(page, "push_back 99");
    const lines = await page.$$eval('[aria-label="Lines run"] li', (items) => items.map((item) => item.textContent));
    assert.deepEqual(lines, [...LINES.slice(0, 2), "push_back 99"]);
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
    await page.waitForFunction(() => document.querySelector("svg") !== null);
    assert.deepEqual(await pictureOf(page), expected, "after a reload");
    await page.close();
    const other = await openPage(browser, { fragment: address.slice(address.indexOf("#")) });
    assert.deepEqual(await pictureOf(other), expected, "from the copied link");
    await press(other, "Step forward");
    await press(other, "Step forward");
    assert.equal((await pictureOf(other)).summary, "len 1, nblocks 1");
  });

  test("a link with lines that fail shows the lines that run", async () => {
    const fragment = `#${new URLSearchParams({ session: "push_back 1..12\npop_front 50\nfrobnicate\npop_back 2" })}`;
    const page = await openPage(browser, { fragment });
    assert.equal(await summary(page), "len 10, nblocks 1");
    const lines = await page.$$eval('[aria-label="Lines run"] li', (items) => items.map((item) => item.textContent));
    assert.deepEqual(lines, ["push_back 1..12", "pop_back 2"]);
  });
});
