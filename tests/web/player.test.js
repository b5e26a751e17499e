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

// Records, from now on, every frame the player holds and what its status
// says then; `held(page)` reads them.
async function recordHeld(page) {
  await page.$eval("#player", (panel) => {
    panel.held = [];
    new MutationObserver(() =>
      panel.held.push({ frame: panel.dataset.frame, status: panel.querySelector("#player-status").textContent }),
    ).observe(panel, { attributeFilter: ["data-frame"] });
  });
}

async function held(page) {
  return page.$eval("#player", (panel) => panel.held);
}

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
    await page.select("#player-speed", "fast");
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

  test("each speed holds its frames: every call when slow, otherwise the calls with news and the end of each run between", async () => {
    // push_back 1..30: calls 1, 11 and 21 open blocks; 13 to 18 are not played.
    const every = Array.from({ length: 24 }, (_, frame) => String(frame));
    const news = ["0", "9", "10", "11", "13", "14", "23"];
    for (const [speed, frames] of [
      ["slow", every],
      ["normal", news],
      ["fast", news],
    ]) {
      const page = await openPage(browser, { reducedMotion: false });
      await page.select("#player-speed", speed);
      await recordHeld(page);
      await typeLine(page, "push_back 1..30");
      await waitForPlayer(page, (panel) => panel.dataset.frame === "end" && panel.dataset.playing === "false");
      const seen = await held(page);
      assert.deepEqual(
        seen.map((stop) => stop.frame),
        [...frames, "end"],
        speed,
      );
      if (speed !== "slow") {
        // A run passed over is told in the explorer's words.
        assert.deepEqual(
          seen.filter((stop) => /; \d+ calls? filled/.test(stop.status)).map((stop) => stop.status),
          [
            "Call 10 of 30: push_back 10; 9 calls filled slots (calls 13 to 18 are not played)",
            "Call 12 of 30: push_back 12; 1 call filled a slot (calls 13 to 18 are not played)",
            "Call 20 of 30: push_back 20; 2 calls filled slots (calls 13 to 18 are not played)",
            "Call 30 of 30: push_back 30; 9 calls filled slots (calls 13 to 18 are not played)",
          ],
          speed,
        );
      }
      // Every frame is still there to step through.
      await click(page, "Previous call");
      await waitForPlayer(page, (panel) => panel.dataset.frame === "23");
      await click(page, "Previous call");
      await waitForPlayer(page, (panel) => panel.dataset.frame === "22");
      assert.equal(await summary(page), "len 29, nblocks 3", speed);
      assert.deepEqual(page.errors, []);
    }
  });

  test("a line typed while another plays draws the playing line's end at once, then plays the new one", async () => {
    const page = await openPage(browser, { reducedMotion: false });
    await page.select("#player-speed", "slow");
    await typeLine(page, "push_back 1..30");
    await waitForPlayer(page, (panel) => panel.dataset.playing === "true" && panel.dataset.frame === "2");
    const box = await page.$("aria/Command line");
    await box.type("pop_front 3");
    await page.$eval("#picture", (frame) => {
      frame.drawn = [];
      new MutationObserver(() => frame.drawn.push(frame.querySelector("svg > text").textContent)).observe(frame, {
        childList: true,
      });
    });
    await page.keyboard.press("Enter");
    await waitForPlayer(page, (panel) => panel.dataset.playing === "true" && panel.dataset.frame === "0");
    const drawn = await page.$eval("#picture", (frame) => frame.drawn);
    assert.deepEqual(drawn.slice(0, 2), ["len 30, nblocks 3", "len 29, nblocks 3"]);
    assert.match(await status(page), /^Call 1 of 3: pop_front/);
    await page.focus("#player-play");
    await page.keyboard.press("End");
    await waitForPlayer(page, (panel) => panel.dataset.frame === "end");
    assert.equal(await summary(page), "len 27, nblocks 3");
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
