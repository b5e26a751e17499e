// The std::deque<int> beside ours: the control and its part of the
// address, the drawing to scale, its facts as the terminal prints them,
// locate in both, readable by a screen reader, and nothing of it while it
// is off.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const {
  FIRST_QUEUE,
  accessibilityViolations,
  assertNoSidewaysScrolling,
  downloads,
  launch,
  openPage,
  press,
  refusal,
  root,
  sessionLines,
  settled,
  terminalExplorer,
  typeLine,
} = require("./support");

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
    const region = document.querySelector('[role="region"][aria-labelledby="standard-caption"]');
    const svg = region?.querySelector("svg");
    if (!region || region.closest("[hidden]") || !svg) {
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
    // Off, asked of lines that leave it on, runs compare off after them.
    const off = await openPage(browser, { fragment: "#session=compare+on%0Apush_back+1&compare=off" });
    assert.deepEqual(await sessionLines(off), ["compare on", "push_back 1", "compare off"]);
    assert.equal(await control(off), "false");
    // A link stepped back along its lines shows what they do there, and
    // says the part was left out.
    const stepped = await openPage(browser, { fragment: "#session=push_back+1%0Acompare+on&at=1&compare=on" });
    assert.deepEqual(await sessionLines(stepped), ["push_back 1", "compare on"]);
    assert.equal(await control(stepped), "false");
    assert.equal(
      await refusal(stepped),
      "Part of this link was left out: compare=on does not hold at line 1 of its 2, which the link opens as its lines leave it; turn it on with Beside std::deque",
    );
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
    [...document.querySelectorAll('[role="region"][aria-labelledby="standard-caption"] svg [role="img"]')].map(
      (bar) => {
        const [block, held] = [...bar.querySelectorAll("rect")].map((rect) => ({
          x: Number(rect.getAttribute("x")),
          width: Number(rect.getAttribute("width")),
        }));
        return { label: bar.getAttribute("aria-label"), block, held };
      },
    ),
  );
}

const number = (text) => Number(text.replaceAll(",", ""));

// Asserts that a held block's bar is drawn to scale: its held part starts
// after its free slots before and is as wide as its elements, each slot
// the bar's width over the block's capacity; returns what the bar says.
function assertToScale({ label, block, held }) {
  const said =
    /^block (\d+), positions? ([\d,]+)(?: to ([\d,]+))?, ([\d,]+) free before, ([\d,]+) after of ([\d,]+) slots/.exec(
      label,
    );
  assert.ok(said, `a held block's bar says its positions and free slots: ${label}`);
  const [first, given, before, after, capacity] = said.slice(2).map((text) => text && number(text));
  const last = given ?? first;
  const count = last - first + 1;
  assert.equal(before + count + after, capacity, label);
  const slot = block.width / capacity;
  assert.ok(Math.abs(held.x - block.x - before * slot) < 0.01, `${label}: held part at ${held.x}`);
  assert.ok(Math.abs(held.width - Math.max(1.5, count * slot)) < 0.01, `${label}: held part ${held.width} wide`);
  return { first, last, before, after, capacity };
}

// The facts the terminal explorer prints after each of `lines`, run with
// --watch and --compare: the lines after its std::deque's rows.
function terminalFacts(lines) {
  const marker = "(the next line)";
  const script = [...lines.flatMap((line) => [`echo ${marker}`, line]), `echo ${marker}`];
  const sections = [];
  for (const line of terminalExplorer(script, { watch: true, compare: true }).stdout.split("\n")) {
    if (line === marker) {
      sections.push([]);
    } else if (sections.length > 0) {
      sections.at(-1).push(line);
    }
  }
  assert.equal(sections.length, lines.length + 1, "each line's output is marked off");
  return sections.slice(0, -1).map((printed, at) => {
    const start = printed.findIndex((line) => line.startsWith("std::deque<int>: len "));
    assert.notEqual(start, -1, `the terminal draws the std::deque after ${lines[at]}`);
    let end = start + 1;
    while (printed[end].startsWith("  ")) {
      end += 1;
    }
    return printed.slice(end).filter((line) => line !== "" && !line.startsWith("deque> "));
  });
}

// A fact as both must say it. The page runs libc++ in 32-bit WebAssembly,
// the terminal here libstdc++: what a fact says of the std::deque (its
// blocks, its map, its allocations, where it keeps a position) and the
// bytes of either depend on the library and the size of a pointer, so
// those are left out; all the rest must be word for word the same.
function libraryFree(fact) {
  const ours = fact.split("std::deque")[0];
  return ours.replace(/[\d,]+ (bytes|KiB|MiB)/g, "(bytes)");
}

describe("the comparison's drawing and facts", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser.close();
  });

  test("each block is a bar to scale: its held part where its free slots before end, as wide as its elements", async () => {
    const page = await openPage(browser, { fragment: "#compare=on" });
    await typeLine(page, "push_back 0..35");
    const [bar] = await barGeometry(page);
    const said = assertToScale(bar);
    assert.deepEqual([said.first, said.last, said.capacity], [0, 35, 1024]);
    // Many blocks, the front one part full, spare blocks after pops.
    for (const line of ["push_front 1..700", "push_back 1..3000", "pop_back 2000", "pop_front 1500"]) {
      await typeLine(page, line);
    }
    const bars = await barGeometry(page);
    const held = bars.filter(({ label }) => !label.includes("spare"));
    assert.ok(held.length >= 2, `several held blocks: ${bars.map(({ label }) => label).join(" / ")}`);
    let next = 0;
    for (const each of held) {
      const { first, last } = assertToScale(each);
      assert.equal(first, next, "the held blocks follow one another");
      next = last + 1;
    }
    assert.equal(next, 36 + 700 + 3000 - 2000 - 1500);
    const drawn = await standardDrawing(page);
    for (const spare of bars.filter(({ label }) => label.includes("spare"))) {
      assert.equal(spare.held, undefined, `${spare.label}: a spare block holds nothing`);
      assert.ok(drawn.texts.includes("Spare blocks: allocated, holding no element"));
    }
  });

  test("its facts are the terminal's for the same lines, and locate shows both", async () => {
    const lines = [...FIRST_QUEUE, "locate 27", "pop_front 20", "push_front 1..3", "locate 0", "clear"];
    const expected = terminalFacts(lines);
    const page = await openPage(browser);
    await press(page, "Beside std::deque");
    for (const [at, line] of lines.entries()) {
      await typeLine(page, line);
      const shown = await facts(page);
      assert.deepEqual(shown.map(libraryFree), expected[at].map(libraryFree), line);
      if (line.startsWith("locate ")) {
        const position = Number(line.slice("locate ".length));
        assert.ok(
          shown.some((fact) => fact.startsWith(`reaching position ${position}: Deque steps over`)),
          `${line}: the facts tell our walk`,
        );
        assert.ok(
          shown.some((fact) => fact.startsWith(`std::deque: no walk; position ${position} is in its block`)),
          `${line}: the facts tell the std::deque's arithmetic`,
        );
        const marked = (await standardDrawing(page)).bars.filter((label) =>
          label.endsWith(`holds position ${position}`),
        );
        assert.equal(marked.length, 1, `${line}: the std::deque's block holding it is marked`);
        const { first, last } = assertToScale((await barGeometry(page)).find(({ label }) => label === marked[0]));
        assert.ok(first <= position && position <= last, marked[0]);
      }
    }
  });

  test("each played frame shows the std::deque after its own call, with that call's facts", async () => {
    const page = await openPage(browser, { fragment: "#compare=on" });
    await typeLine(page, "push_back 1..30");
    const end = await standardDrawing(page);
    assert.match(end.texts.join(" "), /len 30,/);
    // Back to the frame of call 29, the one before the last.
    for (let step = 0; step < 2; step += 1) {
      const shown = await page.$eval("#player", (player) => player.dataset.frame);
      await page.click('aria/Previous call[role="button"]');
      await page.waitForFunction((was) => document.querySelector("#player").dataset.frame !== was, {}, shown);
    }
    const frame = await standardDrawing(page);
    assert.match(frame.texts.join(" "), /len 29,/);
    assert.ok(
      (await facts(page)).some((fact) => fact.startsWith("push_back 29: Deque")),
      "the frame's facts are its call's",
    );
  });

  test("the drawing taken away and the presentation view hold it beside ours", async () => {
    const page = await openPage(browser, { fragment: "#session=push_back+1..25&compare=on", mode: "Take away" });
    const take = await downloads(page);
    const { bytes } = await take("Download the drawing as SVG");
    const labels = await page.evaluate((source) => {
      const svg = new DOMParser().parseFromString(source, "image/svg+xml").documentElement;
      return [...svg.querySelectorAll("[aria-label]")].map((element) => element.getAttribute("aria-label"));
    }, bytes.toString("utf8"));
    assert.ok(
      labels.some((label) => label.startsWith("block 0, position")),
      "the std::deque's bar",
    );
    assert.ok(
      labels.some((label) => label.startsWith("slot 0: ")),
      "our slots",
    );
    await page.click('aria/Present[role="button"]');
    const shown = await page.evaluate(() => {
      const box = document
        .querySelector('[role="region"][aria-labelledby="standard-caption"] svg')
        .getBoundingClientRect();
      return box.width > 0 && box.height > 0;
    });
    assert.ok(shown, "the presentation view shows the std::deque");
  });

  test("a lesson that turns it on plays in Lessons, its control following the lesson's lines", async () => {
    const script = fs.readFileSync(path.join(root, "examples/beside-std-deque.script"), "utf8");
    const stages = script.split("\n").filter((line) => line.startsWith("# Stage ")).length;
    assert.equal(stages, 5);
    const page = await openPage(browser, {
      fragment: `#${new URLSearchParams({ lesson: script, stage: "1" })}`,
    });
    assert.match(await page.$eval("#tour-stage-title", (node) => node.textContent), /^Stage 1/);
    assert.equal(await control(page), "true");
    for (let stage = 2; stage <= stages; stage += 1) {
      await press(page, "Next stage");
      assert.match(await page.$eval("#tour-stage-title", (node) => node.textContent), new RegExp(`^Stage ${stage}`));
      assert.equal(await control(page), "true", `stage ${stage}`);
      assert.ok(await standardDrawing(page), `stage ${stage} draws the std::deque`);
      assert.ok((await facts(page)).length > 0, `stage ${stage} tells its facts`);
    }
  });

  test("with the comparison on, axe-core finds nothing in either scheme", async () => {
    const page = await openPage(browser, { fragment: "#compare=on" });
    for (const line of [...FIRST_QUEUE, "locate 27"]) {
      await typeLine(page, line);
    }
    for (const scheme of ["light", "dark"]) {
      assert.deepEqual(await accessibilityViolations(page, scheme), [], scheme);
    }
    await assertNoSidewaysScrolling(page);
  });
});
