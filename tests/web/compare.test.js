// The std::deque<int> beside ours: the control and its part of the
// address, the drawing to scale, its facts as the terminal prints them,
// locate in both, readable by a screen reader, and nothing of it while it
// is off.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const { launch, openPage, press, refusal, sessionLines, settled, typeLine } = require("./support");

let address;
before(async () => {
  const source = fs.readFileSync(path.join(__dirname, "../../web/address.js"), "utf8");
  address = await import(`data:text/javascript,${encodeURIComponent(source)}`);
});

describe("the comparison's part of the address, without a browser", () => {
  test("it is written after the session while on, read back, and taken out to give the session's own", () => {
    for (const [fragment, on, written] of [
      ["", false, ""],
      ["", true, "#compare=on"],
      ["#session=push_back+1", true, "#session=push_back+1&compare=on"],
      ["#session=push_back+1&score=1of2", true, "#session=push_back+1&score=1of2&compare=on"],
      ["#tour=3", false, "#tour=3"],
    ]) {
      assert.equal(address.withCompare(fragment, on), written, `${fragment}, ${on}`);
      assert.equal(address.sessionPart(written), fragment, written);
      assert.equal(address.readCompare(written), on ? "on" : null, written);
    }
    // With the mode after it, as the page writes it, and in any order.
    const both = address.withMode(address.withCompare("#session=push_back+1", true), "practice");
    assert.equal(both, "#session=push_back+1&compare=on&mode=practice");
    assert.equal(address.sessionPart(both), "#session=push_back+1");
    assert.equal(address.sessionPart("#compare=on&mode=practice&session=push_back+1"), "#session=push_back+1");
    assert.equal(address.readCompare("#session=push_back+1&compare=off"), "off");
  });

  test("a value that is not on or off is named once and left out, and the rest opens", () => {
    const message = "compare=maybe is not on or off, whether the std::deque<int> is shown beside ours";
    assert.equal(address.readCompare("#session=push_back+1&compare=maybe"), null);
    const read = address.readAddress("#session=push_back+1&compare=maybe");
    assert.deepEqual(read.notes, [message]);
    assert.deepEqual(read.lines, ["push_back 1"]);
    // Alone, it opens nothing: the session shown stays as it was.
    assert.deepEqual(address.readAddress("#compare=maybe"), { error: message });
    assert.deepEqual(address.readAddress("#session=push_back+1&compare=on").notes, []);
    assert.deepEqual(address.readAddress("#compare=on"), { lines: [], at: 0, score: null, notes: [] });
  });
});

// The control, by its name and its state.
async function control(page) {
  const button = await page.$('aria/Beside std::deque[role="button"]');
  assert.ok(button, "the page has the control");
  return button.evaluate((node) => node.getAttribute("aria-pressed"));
}

// The std::deque's drawing, named by its description, or null when none
// is in the page.
async function standardDrawing(page) {
  return page.evaluate(() => {
    const section = document.querySelector('section[aria-labelledby="standard-caption"]');
    const svg = section?.querySelector("svg");
    if (!section || section.hidden || !svg) {
      return null;
    }
    return {
      description: svg.getAttribute("aria-label"),
      texts: [...svg.querySelectorAll("text")].map((text) => text.textContent),
      bars: [...svg.querySelectorAll('[role="img"]')].map((bar) => bar.getAttribute("aria-label")),
    };
  });
}

// The comparison's facts, as listed under the drawing.
async function facts(page) {
  const list = await page.$("aria/Ours beside std::deque");
  return list ? list.evaluate((node) => [...node.children].map((item) => item.textContent)) : [];
}

function fragmentOf(page) {
  return new URL(page.url()).hash;
}

describe("the std::deque<int> beside ours in the page", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser.close();
  });

  test("the control runs compare on and off as lines of the session, kept by Step back, a reload and a link", async () => {
    const page = await openPage(browser);
    assert.equal(await control(page), "false");
    assert.equal(await standardDrawing(page), null);
    await press(page, "Beside std::deque");
    await typeLine(page, "push_back 1..36");
    assert.deepEqual(await sessionLines(page), ["compare on", "push_back 1..36"]);
    assert.equal(await control(page), "true");
    const drawn = await standardDrawing(page);
    assert.ok(drawn, "the std::deque is drawn");
    assert.match(drawn.texts[0], /^lib(std)?c\+\+: [\d,]+ ints a block \(/);
    assert.ok(drawn.description.length > 0);
    assert.ok((await facts(page)).length > 0, "its facts are listed");
    assert.match(fragmentOf(page), /&compare=on$/);
    // Before the line that turned it on, it is off, and the address says so.
    await press(page, "Step back");
    await press(page, "Step back");
    assert.equal(await control(page), "false");
    assert.equal(await standardDrawing(page), null);
    assert.doesNotMatch(fragmentOf(page), /compare=/);
    await press(page, "Step forward");
    await press(page, "Step forward");
    assert.equal(await control(page), "true");
    // A reload keeps it, and so does the link.
    await page.reload();
    await page.waitForFunction(() => document.querySelector("main").dataset.answered > 0);
    await settled(page);
    assert.equal(await control(page), "true");
    assert.deepEqual((await standardDrawing(page)).texts, drawn.texts);
    const shown = await facts(page);
    const link = await openPage(browser, { fragment: fragmentOf(page) });
    assert.equal(await control(link), "true");
    assert.deepEqual(await facts(link), shown);
    await press(link, "Beside std::deque");
    assert.deepEqual(await sessionLines(link), ["compare on", "push_back 1..36", "compare off"]);
    assert.equal(await control(link), "false");
    assert.equal(await standardDrawing(link), null);
    assert.doesNotMatch(fragmentOf(link), /compare=/);
  });

  test("a link with compare=on opens with it on; a value that is not on or off is told and changes nothing", async () => {
    const page = await openPage(browser, { fragment: "#session=push_back+1..36&compare=on" });
    assert.deepEqual(await sessionLines(page), ["push_back 1..36", "compare on"]);
    assert.equal(await control(page), "true");
    assert.ok(await standardDrawing(page));
    const message = "compare=maybe is not on or off, whether the std::deque<int> is shown beside ours";
    const alone = await openPage(browser, { fragment: "#compare=maybe" });
    assert.equal(await refusal(alone), `This link cannot be opened: ${message}`);
    assert.deepEqual(await sessionLines(alone), []);
    assert.equal(await control(alone), "false");
    const withLines = await openPage(browser, { fragment: "#session=push_back+1..36&compare=maybe" });
    assert.equal(await refusal(withLines), `Part of this link was left out: ${message}`);
    assert.deepEqual(await sessionLines(withLines), ["push_back 1..36"]);
    assert.equal(await control(withLines), "false");
    assert.equal(await standardDrawing(withLines), null);
  });
});

// Where each bar's parts stand, from the drawing itself: what the bar
// says, the whole block (its first rectangle) and the part holding
// elements (its second, none for a spare block).
async function barGeometry(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('section[aria-labelledby="standard-caption"] svg [role="img"]')].map((bar) => {
      const [block, held] = [...bar.querySelectorAll("rect")].map((rect) => ({
        x: Number(rect.getAttribute("x")),
        width: Number(rect.getAttribute("width")),
      }));
      return { label: bar.getAttribute("aria-label"), block, held };
    }),
  );
}

const number = (text) => Number(text.replaceAll(",", ""));

// Asserts that a held block's bar is drawn to scale: its held part starts
// after its free slots before and is as wide as its elements, each slot
// the bar's width over the block's capacity; returns what the bar says.
function assertToScale({ label, block, held }) {
  const said = /^block (\d+), positions? ([\d,]+)(?: to ([\d,]+))?, ([\d,]+) free before, ([\d,]+) after of ([\d,]+) slots/.exec(label);
  assert.ok(said, `a held block's bar says its positions and free slots: ${label}`);
  const [first, last = first, before, after, capacity] = said.slice(2).map((text) => text && number(text));
  const count = (last ?? first) - first + 1;
  assert.equal(before + count + after, capacity, label);
  const slot = block.width / capacity;
  assert.ok(Math.abs(held.x - block.x - before * slot) < 0.01, `${label}: held part at ${held.x}`);
  assert.ok(Math.abs(held.width - Math.max(1.5, count * slot)) < 0.01, `${label}: held part ${held.width} wide`);
  return { first, last: last ?? first, before, after, capacity };
}
