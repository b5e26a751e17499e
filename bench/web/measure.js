// Figures of the page, for the README: its size, the time from opening it
// to the first prompt, and the time to push 10^6 elements and show them,
// beside the terminal explorer doing the same in the same run. With
// --screenshots it also writes docs/web-desktop.png and docs/web-phone.png.
//   node bench/web/measure.js [--screenshots]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { performance } = require("node:perf_hooks");
const { spawnSync } = require("node:child_process");
const { root, launch, openPage, typeLine, summary, FIRST_QUEUE } = require("../../tests/web/support");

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

function terminalPushMillion() {
  const started = performance.now();
  const result = spawnSync(explorerPath, ["--watch"], { input: "push_back 1..1000000\n", encoding: "utf8" });
  const elapsed = performance.now() - started;
  if (result.status !== 0 || !result.stdout.includes("len 1000000, nblocks 100000")) {
    throw new Error(`${explorerPath} did not push a million: ${result.stderr}`);
  }
  return elapsed;
}

// The desktop after locate 17, the whole page; the phone's first screen
// after pop_front 5, which leaves room there for the narration and the
// picture.
async function screenshots(browser) {
  for (const [name, width, height, lines] of [
    ["web-desktop", 1280, 900, ["pop_front 5", "locate 17"]],
    ["web-phone", 375, 812, ["pop_front 5"]],
  ]) {
    const page = await openPage(browser, { width, height });
    for (const line of [...FIRST_QUEUE, ...lines]) {
      await typeLine(page, line);
    }
    await page.screenshot({ path: path.join(root, "docs", `${name}.png`), fullPage: name === "web-desktop" });
  }
}

(async () => {
  const browser = await launch();
  try {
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
    if (process.argv.includes("--screenshots")) {
      await screenshots(browser);
      console.log("wrote docs/web-desktop.png and docs/web-phone.png");
    }
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
