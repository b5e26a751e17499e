// A line of many calls played call by call: each frame the page draws is
// the terminal's --watch of that call typed alone; play, pause, a step
// either way, the speed and the end at once, by mouse and by keyboard; and
// the line's end at once with reduced motion or playing turned off.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const {
  accessibilityViolations,
  assertNoSidewaysScrolling,
  launch,
  openPage,
  typeLine,
  linesOf,
  summary,
  terminalNarration,
} = require("./support");

// The player's state: the frame shown ("end" for the line's end) and
// whether it plays.
async function player(page) {
  return page.$eval("#player", (panel) => ({ frame: panel.dataset.frame, playing: panel.dataset.playing }));
}

async function waitForPlayer(page, predicate, ...more) {
  await page.waitForFunction(predicate, {}, await page.$("#player"), ...more);
}

async function status(page) {
  return page.$eval("#player-status", (node) => node.textContent);
}

async function click(page, name) {
  const button = await page.$(`aria/${name}[role="button"]`);
  assert.ok(button, `no button named ${name}`);
  await button.click();
}

describe("a line of many calls", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("plays call by call, each frame the terminal's --watch of the call typed alone", async () => {
    const page = await openPage(browser, { reducedMotion: false });
    await page.select("#player-speed", "250");
    await typeLine(page, "push_back 1..30");
    // Played from its first call, on to its end.
    await waitForPlayer(page, (panel) => panel.dataset.playing === "true");
    await waitForPlayer(page, (panel) => panel.dataset.frame === "end" && panel.dataset.playing === "false");
    assert.equal(await summary(page), "len 30, nblocks 3");
    assert.equal(await status(page), "The line's end, after all 30 calls (calls 13 to 18 are not played)");

    // Back from the end by keyboard, then by mouse, to call 21, which opens the third block.
    const calls = Array.from({ length: 30 }, (_, at) => `push_back ${at + 1}`);
    const watched = terminalNarration(calls);
    await page.focus("#player-previous");
    for (let call = 30; call >= 21; call -= 1) {
      await page.keyboard.press("ArrowLeft");
      const frame = String(call - 7);
      await waitForPlayer(page, (panel, shown) => panel.dataset.frame === shown, frame);
      assert.equal(await status(page), `Call ${call} of 30: push_back ${call} (calls 13 to 18 are not played)`);
      assert.equal(await summary(page), `len ${call}, nblocks ${Math.ceil(call / 10)}`);
      assert.deepEqual(await linesOf(page, "What happened"), watched[call - 1], `call ${call}`);
    }
    await click(page, "Previous call");
    await waitForPlayer(page, (panel) => panel.dataset.frame === "13");
    assert.equal(await summary(page), "len 20, nblocks 2");
    assert.deepEqual(await linesOf(page, "What happened"), watched[19]);
    await click(page, "Next call");
    await waitForPlayer(page, (panel) => panel.dataset.frame === "14");
    assert.equal(await summary(page), "len 21, nblocks 3");

    // Play and pause, then the end at once.
    await click(page, "Play");
    await waitForPlayer(page, (panel) => panel.dataset.playing === "true");
    await click(page, "Pause");
    await waitForPlayer(page, (panel) => panel.dataset.playing === "false");
    const paused = await player(page);
    assert.notEqual(paused.frame, "end");
    await page.focus("#player-play");
    await page.keyboard.press("End");
    await waitForPlayer(page, (panel) => panel.dataset.frame === "end");
    assert.equal(await summary(page), "len 30, nblocks 3");
    assert.deepEqual(page.errors, []);
  });

  test("shows its end at once with reduced motion, or with playing turned off", async () => {
    for (const reducedMotion of [true, false]) {
      const page = await openPage(browser, { reducedMotion });
      if (!reducedMotion) {
        await page.click("#player-on");
      }
      await typeLine(page, "push_back 1..15");
      await typeLine(page, "pop_front 11");
      assert.deepEqual(await player(page), { frame: "end", playing: "false" }, `reduced motion ${reducedMotion}`);
      assert.equal(await summary(page), "len 4, nblocks 1");
      assert.equal(await status(page), "The line's end, after all 11 calls");
      // The calls are still there to step through: the last ends where the line does.
      await click(page, "Previous call");
      await waitForPlayer(page, (panel) => panel.dataset.frame === "10");
      assert.equal(await status(page), "Call 11 of 11: pop_front");
      assert.equal(await summary(page), "len 4, nblocks 1");
      await click(page, "Previous call");
      await waitForPlayer(page, (panel) => panel.dataset.frame === "9");
      assert.equal(await summary(page), "len 5, nblocks 1");
    }
  });

  test("its controls fit 375 px without sideways scrolling, and axe-core finds nothing in either scheme", async () => {
    const page = await openPage(browser, { width: 375, height: 740 });
    await typeLine(page, "push_back 1..40");
    await click(page, "Previous call");
    await waitForPlayer(page, (panel) => panel.dataset.frame === "23");
    await assertNoSidewaysScrolling(page);
    for (const scheme of ["light", "dark"]) {
      assert.deepEqual(await accessibilityViolations(page, scheme), [], scheme);
    }
  });
});
