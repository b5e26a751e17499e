// The page laid out around its picture: the box, what happened and the
// picture in sight at a desktop's and a phone's size in every mode, the
// modes as one tab list, help on demand, the session's lines and the cost
// chart when asked, the presentation view, and the switches, marked when on.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  accessibilityViolations,
  assertNoSidewaysScrolling,
  launch,
  openPage,
  openMode,
  typeLine,
  press,
  summary,
  linesOf,
  refusal,
} = require("./support");

const SIZES = [
  { name: "desktop", width: 1280, height: 800 },
  { name: "phone", width: 375, height: 667 },
];
const MODES = ["Explore", "Practice", "Lessons", "Take away"];

// Where the box, what happened, the picture's size line and its first
// block row stand in the window, and how far the window is scrolled.
async function inSight(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const rect = element.getBoundingClientRect();
      return { top: Math.round(rect.top), bottom: Math.round(rect.bottom) };
    };
    const picture = document.querySelector('[role="region"][aria-labelledby="picture-caption"] svg');
    return {
      scrolled: window.scrollY,
      height: window.innerHeight,
      parts: {
        "the command box": box(document.querySelector('input[aria-label="Command line"], #command')),
        "what happened": box(document.querySelector('[aria-label="What happened"]')),
        "the size line": box(picture.querySelector(":scope > text")),
        "the first block": box(picture.querySelector('[role="group"][aria-label^="block "]') ?? picture),
      },
    };
  });
}

function assertInSight(seen, what) {
  assert.equal(seen.scrolled, 0, `${what}: the window is scrolled`);
  for (const [part, { top, bottom }] of Object.entries(seen.parts)) {
    assert.ok(top >= 0 && bottom <= seen.height, `${what}: ${part} stands at ${top} to ${bottom} px of ${seen.height}`);
  }
}

// The words a reader sees in the window, but for the picture's own.
async function wordsInSight(page) {
  return page.evaluate(() => {
    const picture = document.querySelector("#picture");
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    let words = 0;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (picture.contains(node) || element.closest("script, style, .visually-hidden")) {
        continue;
      }
      const range = document.createRange();
      range.selectNodeContents(node);
      const rect = range.getBoundingClientRect();
      if (rect.height > 0 && rect.bottom > 0 && rect.top < window.innerHeight && element.checkVisibility()) {
        words += node.textContent.split(/\s+/).filter((word) => word !== "").length;
      }
    }
    const controls = [...document.querySelectorAll("input[value], select")].filter((control) => {
      const rect = control.getBoundingClientRect();
      return rect.height > 0 && rect.top < window.innerHeight && control.type !== "checkbox";
    });
    return words + controls.length;
  });
}

async function tabs(page) {
  return page.$$eval('[role="tablist"] [role="tab"]', (all) =>
    all.map((tab) => ({
      name: tab.textContent,
      selected: tab.getAttribute("aria-selected"),
      stop: tab.tabIndex,
      panelShown: !document.getElementById(tab.getAttribute("aria-controls")).hidden,
    })),
  );
}

async function selectedTab(page) {
  return (await tabs(page)).filter((tab) => tab.selected === "true").map((tab) => tab.name);
}

// Clicks the button of that name, which asks nothing of the explorer.
async function click(page, name) {
  const button = await page.$(`aria/${name}[role="button"]`);
  assert.ok(button, `no button named ${name}`);
  await button.click();
}

async function shown(page, selector) {
  return page.$eval(selector, (element) => element.checkVisibility());
}

describe("the page's layout", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  for (const size of SIZES) {
    test(`at ${size.width} x ${size.height} the box, what happened and the picture are in sight in every mode`, async () => {
      const page = await openPage(browser, { width: size.width, height: size.height });
      assertInSight(await inSight(page), "on opening");
      await assertNoSidewaysScrolling(page);
      for (const mode of MODES) {
        await openMode(page, mode);
        if (mode === "Practice") {
          await press(page, "Practice mode");
        }
        if (mode === "Lessons") {
          // The stage that releases a block at the front, its every line told.
          await press(page, "Start the tour");
          for (let stage = 1; stage < 7; stage += 1) {
            await press(page, "Next stage");
          }
          // Pressing Next stage scrolled to it on a phone, where it stands
          // under the picture: the stage is seen from the top.
          await page.evaluate(() => window.scrollTo(0, 0));
          assertInSight(await inSight(page), "at the tour's seventh stage");
        }
        await typeLine(page, "clear");
        await typeLine(page, "push_back 1..25");
        await typeLine(page, "pop_front 7");
        await page.evaluate(() => document.activeElement.blur());
        assert.equal(await summary(page), "len 18, nblocks 3", mode);
        assertInSight(await inSight(page), `${mode}, after two lines`);
        await assertNoSidewaysScrolling(page);
        if (mode === "Practice") {
          await click(page, "Practice mode");
        }
      }
      assert.deepEqual(page.errors, []);
    });
  }

  test("the drawing takes the width it has, its smallest text at 12 px or more", async () => {
    const widths = {};
    for (const size of SIZES) {
      const page = await openPage(browser, { width: size.width, height: size.height });
      await typeLine(page, "push_back 1..12");
      const drawn = await page.$eval("#picture svg", (svg) => ({
        width: svg.getBoundingClientRect().width,
        smallest: Math.min(
          ...[...svg.querySelectorAll("text")]
            .filter((text) => text.textContent !== "")
            .map(
              (text) =>
                Number(window.getComputedStyle(text).fontSize.replace("px", "")) *
                (svg.getBoundingClientRect().width / svg.viewBox.baseVal.width),
            ),
        ),
      }));
      assert.ok(drawn.smallest >= 12, `${size.name}: the smallest text is ${drawn.smallest.toFixed(1)} px`);
      widths[size.name] = drawn.width;
    }
    assert.ok(widths.desktop > widths.phone * 1.3, `desktop ${widths.desktop} px, phone ${widths.phone} px`);
  });

  test("the modes are one tab list: one Tab stop, the arrow keys, Home and End", async () => {
    const page = await openPage(browser);
    assert.deepEqual(await tabs(page), [
      { name: "Explore", selected: "true", stop: 0, panelShown: true },
      { name: "Practice", selected: "false", stop: -1, panelShown: false },
      { name: "Lessons", selected: "false", stop: -1, panelShown: false },
      { name: "Take away", selected: "false", stop: -1, panelShown: false },
    ]);
    await page.focus('[role="tab"][aria-selected="true"]');
    for (const [key, expected] of [
      ["ArrowRight", "Practice"],
      ["ArrowRight", "Lessons"],
      ["End", "Take away"],
      ["ArrowRight", "Explore"],
      ["ArrowLeft", "Take away"],
      ["Home", "Explore"],
      ["ArrowLeft", "Take away"],
    ]) {
      await page.keyboard.press(key);
      const now = await tabs(page);
      const selected = now.filter((tab) => tab.selected === "true");
      assert.deepEqual(
        selected.map((tab) => tab.name),
        [expected],
        key,
      );
      assert.equal(await page.evaluate(() => document.activeElement.textContent), expected, key);
      assert.deepEqual(
        now.map((tab) => [tab.stop, tab.panelShown]),
        now.map((tab) => (tab.name === expected ? [0, true] : [-1, false])),
        key,
      );
    }
    // Tab leaves the list for its panel, whose controls come next.
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("role")), "tabpanel");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Download the session as a script");
    // The box, what happened and the picture stayed.
    assert.ok(await shown(page, "#command"));
    assert.ok(await shown(page, "#picture"));
  });

  test("the mode is kept in the address, and a link opens it; old links open as they did", async () => {
    let page = await openPage(browser);
    await typeLine(page, "push_back 1..3");
    await openMode(page, "Take away");
    const address = page.url();
    assert.match(address, /#session=push_back\+1\.\.3&mode=takeaway$/);
    page = await openPage(browser, { fragment: address.replace(/^[^#]*/, "") });
    assert.deepEqual(await selectedTab(page), ["Take away"]);
    assert.equal(await summary(page), "len 3, nblocks 1");
    await openMode(page, "Explore");
    assert.match(page.url(), /#session=push_back\+1\.\.3$/);
    for (const [fragment, mode] of [
      ["#mode=practice", "Practice"],
      ["#session=push_back+1", "Explore"],
      ["#tour=3", "Lessons"],
      ["#tour=3&mode=explore", "Explore"],
    ]) {
      page = await openPage(browser, { fragment });
      assert.deepEqual(await selectedTab(page), [mode], fragment);
    }
    page = await openPage(browser, { fragment: "#session=push_back+1&mode=sideways" });
    assert.deepEqual(await selectedTab(page), ["Explore"]);
    assert.equal(await summary(page), "len 1, nblocks 1");
    assert.match(await refusal(page), /mode=sideways is not one of the page's modes/);
  });

  test("help is hidden until asked for, and the first screen holds few words", async () => {
    const page = await openPage(browser, { width: 1280, height: 800 });
    const words = await wordsInSight(page);
    assert.ok(words <= 60, `the first screen holds ${words} words`);
    const describedBy = await page.$eval('[aria-label="Lines run"]', (list) => list.getAttribute("aria-describedby"));
    const described = await page.$(`#${describedBy}`);
    assert.equal(await described.evaluate((hint) => hint.checkVisibility()), false);
    const help = await page.$('aria/Help[role="button"]');
    assert.equal(await help.evaluate((button) => button.getAttribute("aria-pressed")), "false");
    await help.click();
    assert.equal(await help.evaluate((button) => button.getAttribute("aria-pressed")), "true");
    assert.equal(await described.evaluate((hint) => hint.checkVisibility()), true);
    assert.match(await page.$eval("#command-hint", (hint) => hint.innerText), /Enter runs the line/);
    assert.ok((await wordsInSight(page)) > words + 60);
    await help.click();
    assert.equal(await described.evaluate((hint) => hint.checkVisibility()), false);
  });

  test("on a phone the session's lines open when asked; at a desktop's width they stand beside the picture", async () => {
    let page = await openPage(browser, { width: 375, height: 667 });
    await typeLine(page, "push_back 1..3");
    assert.equal(await shown(page, '[aria-label="Lines run"]'), false);
    await click(page, "Show the lines run");
    assert.equal(await shown(page, '[aria-label="Lines run"]'), true);
    assert.deepEqual(await linesOf(page, "Lines run"), ["1push_back 1..3"]);
    await click(page, "Hide the lines run");
    assert.equal(await shown(page, '[aria-label="Lines run"]'), false);
    page = await openPage(browser, { width: 1280, height: 800 });
    assert.equal(await shown(page, '[aria-label="Lines run"]'), true);
    assert.equal(await page.$('aria/Show the lines run[role="button"]'), null);
  });

  test("the cost chart shows with the picture when asked", async () => {
    const page = await openPage(browser, { width: 1280, height: 800 });
    await typeLine(page, "push_back 1..25");
    assert.equal(await shown(page, "#cost-chart"), false);
    await click(page, "Cost chart");
    assert.equal(await page.$eval("#cost-toggle", (button) => button.getAttribute("aria-expanded")), "true");
    assert.equal(await shown(page, "#cost-chart"), true);
    assert.ok((await page.$$("#cost-chart svg .bar")).length > 0);
    await typeLine(page, "push_back 26..40");
    assert.equal(await shown(page, "#cost-chart"), true);
  });

  test("the presentation view shows the picture and what happened alone, large, with the player's and the tour's keys", async () => {
    const page = await openPage(browser, { width: 1280, height: 720 });
    await openMode(page, "Lessons");
    await press(page, "Start the tour");
    await press(page, "Next stage");
    const title = await page.$eval("#tour-stage-title", (node) => node.textContent);
    await click(page, "Present");
    assert.equal(await page.$eval("#present", (button) => button.getAttribute("aria-pressed")), "true");
    for (const hidden of ["#command", '[role="tablist"]', '[aria-label="Lines run"]']) {
      assert.equal(await shown(page, hidden), false, hidden);
    }
    for (const visible of ['[aria-label="What happened"]', "#picture svg", "#tour-stage-title", "#presentation-keys"]) {
      assert.equal(await shown(page, visible), true, visible);
    }
    const size = await page.$eval('[aria-label="What happened"]', (node) =>
      parseFloat(window.getComputedStyle(node).fontSize),
    );
    assert.ok(size >= 24, `what happened is ${size} px`);
    // The tour's keys step the stages.
    await page.keyboard.press("ArrowRight");
    await page.waitForFunction(
      (before) => document.querySelector("#tour-stage-title").textContent !== before,
      {},
      title,
    );
    await page.keyboard.press("ArrowLeft");
    await page.waitForFunction(
      (before) => document.querySelector("#tour-stage-title").textContent === before,
      {},
      title,
    );
    // The player's keys step a line's calls.
    await page.keyboard.press("Escape");
    await typeLine(page, "clear");
    await typeLine(page, "push_back 1..12");
    await click(page, "Present");
    await page.keyboard.press("ArrowLeft");
    await page.waitForFunction(() => document.querySelector("#player").dataset.frame === "11");
    assert.equal(await summary(page), "len 12, nblocks 2");
    await page.keyboard.press("ArrowLeft");
    await page.waitForFunction(() => document.querySelector("#player").dataset.frame === "10");
    assert.equal(await summary(page), "len 11, nblocks 2");
    await page.keyboard.press("Escape");
    assert.equal(await page.$eval("#present", (button) => button.getAttribute("aria-pressed")), "false");
    assert.equal(await shown(page, "#command"), true);
    assert.deepEqual(page.errors, []);
  });

  // The page's switches, each with the mode it stands in, whether pressing
  // it runs a line, and the attribute that says it is on.
  const SWITCHES = [
    { name: "Help", mode: "Explore", runs: false, state: "aria-pressed" },
    { name: "Beside std::deque", mode: "Explore", runs: true, state: "aria-pressed" },
    { name: "Cost chart", mode: "Explore", runs: false, state: "aria-expanded" },
    { name: "Practice mode", mode: "Practice", runs: false, state: "aria-pressed" },
    { name: "Present", mode: "Practice", runs: false, state: "aria-pressed" },
  ];

  async function stateOf(page, name, state) {
    const button = await page.$(`aria/${name}[role="button"]`);
    return button.evaluate((node, attribute) => node.getAttribute(attribute), state);
  }

  // How a switch looks, as the browser paints it.
  async function looks(page, name) {
    const button = await page.$(`aria/${name}[role="button"]`);
    assert.ok(button, `no button named ${name}`);
    return button.evaluate((node) => {
      const style = window.getComputedStyle(node);
      return {
        background: style.backgroundColor,
        text: style.color,
        weight: style.fontWeight,
      };
    });
  }

  for (const scheme of ["light", "dark"]) {
    test(`a switch that is on looks unlike one that is off, and axe-core finds nothing, in the ${scheme} scheme`, async () => {
      const page = await openPage(browser, { width: 1280, height: 800 });
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await typeLine(page, "push_back 1..25");
      for (const { name, mode, runs, state } of SWITCHES) {
        await openMode(page, mode);
        const off = await looks(page, name);
        await (runs ? press(page, name) : click(page, name));
        assert.equal(await stateOf(page, name, state), "true", name);
        const on = await looks(page, name);
        assert.notEqual(on.background, off.background, `${name}: its fill`);
        assert.notEqual(on.text, off.text, `${name}: its text's colour`);
        assert.equal(on.weight, "700", `${name}: its text's weight`);
        assert.deepEqual(await accessibilityViolations(page, scheme), [], `${name} on`);
        // Off again, it looks as it did.
        await (runs ? press(page, name) : click(page, name));
        assert.equal(await stateOf(page, name, state), "false", name);
        assert.deepEqual(await looks(page, name), off, `${name} off again`);
        // Left on for the next: the page with every switch on at once.
        await (runs ? press(page, name) : click(page, name));
      }
      assert.deepEqual(await accessibilityViolations(page, scheme), [], "every switch on");
    });
  }

  for (const size of SIZES) {
    test(`at ${size.width} px every mode has no axe-core violation in either scheme`, async () => {
      const page = await openPage(browser, { width: size.width, height: size.height });
      await typeLine(page, "push_back 1..25");
      for (const mode of MODES) {
        await openMode(page, mode);
        for (const scheme of ["light", "dark"]) {
          assert.deepEqual(await accessibilityViolations(page, scheme), [], `${mode}, ${scheme}`);
        }
      }
      await click(page, "Present");
      for (const scheme of ["light", "dark"]) {
        assert.deepEqual(await accessibilityViolations(page, scheme), [], `presentation, ${scheme}`);
      }
    });
  }
});
