// A paste against a link, in headless Chromium: the time to run N lines
// pasted into the command box, beside the time to open the same N lines as
// a link (the peer), in the same run and the same browser; and the longest
// the page's own thread was held by one task meanwhile. Then a link of
// 125,000 lines (under the address's 2,000,000 characters): its opening,
// and a line typed after it beside a line typed after a short link: the
// time to type it, which the browser spends mostly outside the page (its
// handling of each key grows with the address), apart from the time from
// Enter to its answer shown. With --long-link, only the link of 125,000
// lines. Run after the page is built (see tools/check web):
//   node bench/web/paste_figures.js [--long-link]
"use strict";

const { performance } = require("node:perf_hooks");
const { launch, openPage, settled, answered, longestTask, startPaste } = require("../../tests/web/support");

const RUNS = 3;
const SIZES = [500, 2000, 10000];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const linkOf = (lines) => `#${new URLSearchParams({ session: lines.join("\n") })}`;
const linesOf = (count) => Array.from({ length: count }, (_, at) => `push_back ${at % 1000}`);

// The time to open `lines` as a link, to the queue shown, in milliseconds,
// and the longest task of the page's thread meanwhile.
async function openAsLink(browser, lines) {
  const started = performance.now();
  const page = await openPage(browser, { fragment: linkOf(lines), wait: false });
  page.setDefaultTimeout(0);
  await settled(page);
  return { time: performance.now() - started, longest: await longestTask(page), page };
}

// The time to run `lines` pasted into the box of a page open and idle.
async function paste(browser, lines) {
  const page = await openPage(browser);
  page.setDefaultTimeout(0);
  await longestTask(page);
  const before = await answered(page);
  const started = performance.now();
  await startPaste(page, lines.join("\n"));
  await settled(page, before);
  return { time: performance.now() - started, longest: await longestTask(page) };
}

// The median time of a line typed, from its first key to its answer
// shown, and of the part from Enter on; and the longest task of the page's
// thread over all of them.
async function typedAfter(page) {
  const times = [];
  const answers = [];
  await longestTask(page);
  for (let run = 0; run < RUNS; run += 1) {
    const box = await page.$("aria/Command line");
    const started = performance.now();
    await box.type(`push_back ${run}`);
    const before = await answered(page);
    const entered = performance.now();
    await page.keyboard.press("Enter");
    await settled(page, before);
    times.push(performance.now() - started);
    answers.push(performance.now() - entered);
  }
  return { time: median(times), answer: median(answers), longest: await longestTask(page) };
}

async function main() {
  const browser = await launch();
  try {
    for (const size of process.argv.includes("--long-link") ? [] : SIZES) {
      const lines = linesOf(size);
      const links = [];
      const pastes = [];
      for (let run = 0; run < RUNS; run += 1) {
        links.push(await openAsLink(browser, lines));
        pastes.push(await paste(browser, lines));
      }
      const link = median(links.map((each) => each.time));
      const pasted = median(pastes.map((each) => each.time));
      const held = Math.max(...pastes.map((each) => each.longest));
      console.log(
        `${size} lines: pasted ${pasted.toFixed(0)} ms, as a link ${link.toFixed(0)} ms (the peer): ` +
          `${(pasted / link).toFixed(2)} x; the page's thread held at most ${held.toFixed(0)} ms by the paste`,
      );
    }
    const long = await openAsLink(browser, linesOf(125000));
    console.log(
      `125,000 lines as a link: opened in ${long.time.toFixed(0)} ms; the page's thread held at most ${long.longest.toFixed(0)} ms`,
    );
    const afterLong = await typedAfter(long.page);
    const short = await openAsLink(browser, linesOf(10));
    const afterShort = await typedAfter(short.page);
    console.log(
      `a line typed after 125,000 lines: ${afterLong.time.toFixed(0)} ms, after 10 lines ${afterShort.time.toFixed(0)} ms (the peer): ` +
        `${(afterLong.time / afterShort.time).toFixed(1)} x; from Enter to its answer ${afterLong.answer.toFixed(0)} ms, ` +
        `after 10 lines ${afterShort.answer.toFixed(0)} ms: ${(afterLong.answer / afterShort.answer).toFixed(1)} x; ` +
        `the page's thread held at most ` +
        `${afterLong.longest.toFixed(0)} ms after the long link, ${afterShort.longest.toFixed(0)} ms after the short one`,
    );
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
