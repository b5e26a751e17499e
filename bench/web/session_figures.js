// The page's figures for docs/page.md, measured in headless Chromium: the
// time to open an empty page from a file is the peer every figure is a
// ratio to, measured in the same run and the same browser. Run after the
// page is built (see tools/check web):
//   node bench/web/session_figures.js
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { launch, openPage, settled, typeLine, press } = require("../../tests/web/support");

const RUNS = 3;

// The median of `runs` timings of `measure`, in milliseconds.
async function median(measure) {
  const times = [];
  for (let run = 0; run < RUNS; run += 1) {
    times.push(await measure());
  }
  return times.sort((a, b) => a - b)[Math.floor(RUNS / 2)];
}

async function timed(work) {
  const start = performance.now();
  await work();
  return performance.now() - start;
}

const linkOf = (lines) => `#${new URLSearchParams({ session: lines.join("\n") })}`;

async function main() {
  const browser = await launch();
  const emptyFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "deque-empty-")), "empty.html");
  fs.writeFileSync(emptyFile, "<!DOCTYPE html><title>empty</title><p>empty</p>");
  try {
    const empty = await median(async () => {
      const page = await browser.newPage();
      const time = await timed(() => page.goto(pathToFileURL(emptyFile).href));
      await page.close();
      return time;
    });
    const open = await median(() => timed(() => openPage(browser)));
    const tenThousand = Array.from({ length: 10000 }, (_, at) => `push_back ${at}`);
    const openLink = await median(() => timed(() => openPage(browser, { fragment: linkOf(tenThousand) })));
    const fiftyThousand = Array.from({ length: 50000 }, (_, at) => `push_back ${at}`);
    const big = await openPage(browser, { fragment: linkOf(fiftyThousand) });
    let next = 50000;
    const typed = await median(() => timed(() => typeLine(big, `push_back ${(next += 1)}`)));
    const full = await openPage(browser, { fragment: linkOf(["push_back 1..10000000", "pop_back"]) });
    const stepBack = await median(async () => {
      const time = await timed(() => press(full, "Step back"));
      await press(full, "Step forward");
      return time;
    });
    const pairs = Array(10).fill(["push_back 1..10000000", "clear"]).flat();
    const heavy = await openPage(browser, { fragment: linkOf(pairs) });
    const heavyBack = await median(async () => {
      const time = await timed(() => press(heavy, "Step back"));
      await press(heavy, "Step forward");
      return time;
    });
    // A long session on a full queue: each of its lines is quick, but a copy
    // of the queue is not.
    const onFull = ["push_back 1..10000000", ...Array(1500).fill(["pop_back", "push_back 7"]).flat()];
    const openOnFull = await median(() =>
      timed(async () => {
        const page = await openPage(browser, { fragment: linkOf(onFull), wait: false });
        page.setDefaultTimeout(0);
        await settled(page);
      }),
    );
    const figures = [
      ["an empty page from a file (the peer)", empty],
      ["the page, opened", open],
      ["a link of 10,000 lines, opened", openLink],
      ["a line typed at 50,000 lines", typed],
      ["Step back at 10^7 elements", stepBack],
      ["Step back at the end of 10 x (push_back 1..10000000, clear)", heavyBack],
      ["a link of push_back 1..10000000 and 3,000 short lines, opened", openOnFull],
    ];
    for (const [what, time] of figures) {
      console.log(`${what}: ${time.toFixed(0)} ms, ${(time / empty).toFixed(1)} x the empty page`);
    }
  } finally {
    await browser.close();
    fs.rmSync(path.dirname(emptyFile), { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
