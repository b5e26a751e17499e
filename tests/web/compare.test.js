// The std::deque<int> beside ours: the control and its part of the
// address, the drawing to scale, its facts as the terminal prints them,
// locate in both, readable by a screen reader, and nothing of it while it
// is off.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");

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
