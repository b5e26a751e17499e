// The pace of a played line, without a browser: which frames each speed
// holds and for how long, from the explorer's marks alone.
"use strict";

const assert = require("node:assert/strict");
const { before, test } = require("node:test");
const { importPageModule } = require("./page_module");

let pacing;
before(async () => {
  pacing = await importPageModule("pacing.js");
});

// Frames marked as the explorer marks push_back 1..30's: calls 1, 11 and 21
// open blocks, the runs between them end on calls 10, 12, 20 and 30.
const THIRTY = Array.from({ length: 24 }, (_, index) => {
  const call = index < 12 ? index + 1 : index + 7;
  return {
    news: [1, 11, 21].includes(call),
    passed: [10, 12, 20, 30].includes(call) ? "some calls filled slots" : "",
  };
});

test("the slow speed holds every frame, news longer than the rest", () => {
  const stops = pacing.pace(THIRTY, "slow");
  assert.deepEqual(
    stops.map((stop) => stop.frame),
    THIRTY.map((_, index) => index),
  );
  assert.ok(stops[0].ms > stops[1].ms);
});

test("the other speeds hold the news and the end of each quiet run, within their time", () => {
  for (const [speed, most] of [
    ["normal", 2800],
    ["fast", 1200],
  ]) {
    const stops = pacing.pace(THIRTY, speed);
    assert.deepEqual(
      stops.map((stop) => stop.frame),
      [0, 9, 10, 11, 13, 14, 23],
      speed,
    );
    const total = stops.reduce((sum, stop) => sum + stop.ms, 0);
    assert.ok(total <= most, `${speed} takes ${total} ms`);
    assert.ok(stops[0].ms > stops[1].ms, speed);
  }
  assert.ok(pacing.pace(THIRTY, "fast")[0].ms < pacing.pace(THIRTY, "normal")[0].ms);
});

test("a play of many news is shortened to its speed's time, the news still longest", () => {
  const news = Array.from({ length: 24 }, (_, index) => ({ news: index % 2 === 0, passed: index % 2 ? "x" : "" }));
  const stops = pacing.pace(news, "normal");
  assert.equal(stops.length, 24);
  assert.ok(stops.reduce((sum, stop) => sum + stop.ms, 0) <= 2800);
  assert.ok(stops[0].ms > stops[1].ms);
});

test("an unknown speed plays at the default one", () => {
  assert.deepEqual(pacing.pace(THIRTY, "warp"), pacing.pace(THIRTY, pacing.DEFAULT_SPEED));
  assert.deepEqual(pacing.SPEEDS, ["slow", "normal", "fast"]);
});
