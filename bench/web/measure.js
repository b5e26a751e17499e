// Figures of the page, for docs/page.md: its size, the time from opening it
// to the first prompt, and the time to push 10^6 elements and show them,
// beside the terminal explorer doing the same in the same run; and the time
// a line played call by call takes to reach its end at each speed, beside
// the same line shown at once (playing turned off) in the same run. With
// --screenshots it pictures each of the page's modes instead, at a
// desktop's and a phone's width, in docs/web-<mode>-desktop.png and
// docs/web-<mode>-phone.png; names after it picture those modes alone.
//   node bench/web/measure.js [--screenshots [mode...]]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { performance } = require("node:perf_hooks");
const { spawnSync } = require("node:child_process");
const {
  root,
  launch,
  openPage,
  typeLine,
  press,
  openMode,
  answered,
  settled,
  summary,
  FIRST_QUEUE,
} = require("../../tests/web/support");

const RUNS = 5;
const pagePath = path.join(root, "build-web/deque-explore.html");
const explorerPath = path.resolve(process.env.DEQUE_EXPLORE || path.join(root, "build/deque-explore"));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function timeToPrompt(browser) {
  const started = performance.now();
  await openPage(browser);
  return performance.now() - started;
}

async function timeToPushMillion(browser) {
  const page = await openPage(browser);
  const box = await page.$("aria/Command line");
  await box.type("push_back 1..1000000");
  const started = performance.now();
  await page.keyboard.press("Enter");
  await page.waitForFunction(
    () => document.querySelector("figure svg > text")?.textContent === "len 1000000, nblocks 100000",
  );
  const elapsed = performance.now() - started;
  if ((await summary(page)) !== "len 1000000, nblocks 100000") {
    throw new Error("the page did not show the queue of a million");
  }
  return elapsed;
}

// The time from Enter to the line's end drawn, played at `speed`, or shown
// at once with speed null.
async function timeToLineEnd(browser, line, speed) {
  const page = await openPage(browser, { reducedMotion: false });
  if (speed === null) {
    await page.click("#player-on");
  } else {
    await page.select("#player-speed", speed);
  }
  const box = await page.$("aria/Command line");
  await box.type(line);
  const before = await answered(page);
  const started = performance.now();
  await page.keyboard.press("Enter");
  await settled(page, before);
  await page.waitForFunction(() => {
    const player = document.querySelector("#player");
    return player.dataset.frame === "end" && player.dataset.playing === "false";
  });
  return performance.now() - started;
}

const PLAYED = ["push_back 1..30", "push_back 1..1000000"];
const SPEEDS = ["slow", "normal", "fast"];
const PLAY_RUNS = 3;

async function playFigures(browser) {
  for (const line of PLAYED) {
    const atOnce = [];
    const played = Object.fromEntries(SPEEDS.map((speed) => [speed, []]));
    for (let run = 0; run < PLAY_RUNS; run += 1) {
      atOnce.push(await timeToLineEnd(browser, line, null));
      for (const speed of SPEEDS) {
        played[speed].push(await timeToLineEnd(browser, line, speed));
      }
    }
    const base = median(atOnce);
    console.log(`${line}, shown at once: ${base.toFixed(0)} ms (median of ${PLAY_RUNS})`);
    for (const speed of SPEEDS) {
      const time = median(played[speed]);
      console.log(`${line}, played ${speed}: ${time.toFixed(0)} ms, ${(time / base).toFixed(1)} times at once`);
    }
  }
}

function terminalPushMillion() {
  const started = performance.now();
  const result = spawnSync(explorerPath, ["--watch"], { input: "push_back 1..1000000\n", encoding: "utf8" });
  const elapsed = performance.now() - started;
  if (result.status !== 0 || !result.stdout.includes("len 1000000, nblocks 100000")) {
    throw new Error(`${explorerPath} did not push a million: ${result.stderr}`);
  }
  return elapsed;
}

// The page's modes, each a name, the address it opens at and how to set the
// page up to show it: docs/web-<name>-desktop.png and
// docs/web-<name>-phone.png picture it. A picture is one screen, scrolled to what `show` names, but a desktop's is
// the whole page where `wholePage` says that it shows more.
// The tour at the stage that releases a block at the front.
async function tourAtSeventhStage(page) {
  await openMode(page, "Lessons");
  await press(page, "Start the tour");
  for (let stage = 1; stage < 7; stage += 1) {
    await press(page, "Next stage");
  }
}

const MODES = [
  {
    name: "page",
    show: "aria/Command line",
    // The whole page as a learner sees it after a few lines.
    async setUp(page) {
      for (const line of [...FIRST_QUEUE, "pop_front 5"]) {
        await typeLine(page, line);
      }
    },
  },
  {
    name: "commands",
    show: "aria/What happened",
    async setUp(page) {
      for (const line of [...FIRST_QUEUE, "pop_front 5"]) {
        await typeLine(page, line);
      }
    },
  },
  {
    name: "player",
    show: "aria/The line's calls",
    // The call that opens the third block, stepped back to from the end.
    async setUp(page) {
      await typeLine(page, "push_back 1..30");
      const status = () => page.$eval("#player-status", (node) => node.textContent);
      while (!(await status()).startsWith("Call 21 ")) {
        const frame = await page.$eval("#player", (player) => player.dataset.frame);
        await page.click('aria/Previous call[role="button"]');
        await page.waitForFunction((shown) => document.querySelector("#player").dataset.frame !== shown, {}, frame);
      }
    },
  },
  {
    name: "tour",
    show: "#tour-stage",
    setUp: tourAtSeventhStage,
  },
  {
    name: "practice",
    show: "aria/Practice mode",
    // A prediction of pop_front 2 (the question of this score's seed), its
    // head_pos wrong, beside the real answer.
    fragment: `#session=${encodeURIComponent(FIRST_QUEUE.join("\n"))}&score=4of6&mode=practice`,
    async setUp(page) {
      await press(page, "Practice mode");
      for (const [label, value] of [
        ["Blocks opened", "0"],
        ["Blocks released", "0"],
        ["head_pos after", "4"],
        ["tail_pos after", "0"],
      ]) {
        await page.type(`aria/${label}`, value);
      }
      await press(page, "Check my prediction");
    },
  },
  {
    name: "lessons",
    show: "#tour-stages",
    // The third stage of the lesson on the blocks at the front.
    fragment: `#${new URLSearchParams({
      lesson: fs.readFileSync(path.join(root, "examples/front-blocks.script"), "utf8"),
      stage: "3",
    })}`,
    async setUp(page) {
      await page.waitForFunction(() => document.querySelector("#tour-stage-title")?.textContent.startsWith("Stage 3"));
    },
  },
  {
    name: "buttons",
    show: "aria/Without typing",
    // pop_front pressed, then the slot that holds 7 clicked, which runs locate.
    async setUp(page) {
      for (const line of FIRST_QUEUE) {
        await typeLine(page, line);
      }
      await press(page, "pop_front");
      const before = await answered(page);
      await page.click('svg [role="img"][aria-label$=": 7"]');
      await settled(page, before);
    },
  },
  {
    name: "cost",
    show: "figure.cost",
    // What each position costs, position 27 located.
    async setUp(page) {
      await page.click('aria/Cost chart[role="button"]');
      for (const line of [...FIRST_QUEUE, "locate 27"]) {
        await typeLine(page, line);
      }
    },
  },
  {
    name: "takeaway",
    show: "aria/Take it away",
    async setUp(page) {
      for (const line of [...FIRST_QUEUE, "pop_front 5"]) {
        await typeLine(page, line);
      }
      await openMode(page, "Take away");
      await page.click("aria/The narration as the drawing's caption");
    },
  },
  {
    name: "compare",
    show: "#standard",
    // The std::deque<int> beside ours, turned on by its control, after the
    // report's first queue and a locate.
    async setUp(page) {
      await press(page, "Beside std::deque");
      for (const line of [...FIRST_QUEUE, "locate 27"]) {
        await typeLine(page, line);
      }
    },
  },
  {
    name: "presentation",
    show: "#picture",
    // A class's view of the tour's seventh stage.
    async setUp(page) {
      await tourAtSeventhStage(page);
      await page.click('aria/Present[role="button"]');
    },
  },
];

// A desktop's 1280 x 800 and a phone's 375 x 667. A picture is one
// screen, as opened when what `show` names is in it, otherwise scrolled to
// it; the page's own picture is the whole page.
async function screenshots(browser, names) {
  for (const { name, fragment = "", show, setUp } of MODES.filter(
    (mode) => names.length === 0 || names.includes(mode.name),
  )) {
    for (const [device, width, height] of [
      ["desktop", 1280, 800],
      ["phone", 375, 667],
    ]) {
      const page = await openPage(browser, { width, height, fragment });
      await setUp(page);
      const shown = await page.$(show);
      if (!shown) {
        throw new Error(`the ${name} mode shows nothing labelled ${show}`);
      }
      // Seen from the top, as opened, unless that leaves it out.
      await shown.evaluate((node) => {
        window.scrollTo(0, 0);
        const { top, bottom } = node.getBoundingClientRect();
        if (top < 0 || bottom > window.innerHeight) {
          node.scrollIntoView({ block: "start" });
          window.scrollBy(0, -12);
        }
      });
      await page.evaluate(() => document.activeElement?.blur());
      const file = path.join("docs", `web-${name}-${device}.png`);
      await page.screenshot({ path: path.join(root, file), fullPage: name === "page" });
      console.log(`wrote ${file}`);
    }
  }
}

(async () => {
  const browser = await launch();
  try {
    if (process.argv.includes("--screenshots")) {
      await screenshots(browser, process.argv.slice(process.argv.indexOf("--screenshots") + 1));
      return;
    }
    await playFigures(browser);
    const prompt = [];
    const million = [];
    const terminal = [];
    for (let run = 0; run < RUNS; run += 1) {
      prompt.push(await timeToPrompt(browser));
      million.push(await timeToPushMillion(browser));
      terminal.push(terminalPushMillion());
    }
    console.log(`page size: ${fs.statSync(pagePath).size} bytes (one file)`);
    console.log(`open to first prompt: ${median(prompt).toFixed(0)} ms (median of ${RUNS})`);
    console.log(`push_back 1..1000000 and show, page: ${median(million).toFixed(0)} ms (median of ${RUNS})`);
    console.log(`the same at the terminal (deque-explore --watch, native): ${median(terminal).toFixed(0)} ms`);
    console.log(`page / terminal: ${(median(million) / median(terminal)).toFixed(2)}`);
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
