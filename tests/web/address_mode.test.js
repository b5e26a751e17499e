// The mode shown, kept in the page's address beside the session, without a
// browser: read, written and taken out again.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { before, test } = require("node:test");

let address;
before(async () => {
  const source = fs.readFileSync(path.join(__dirname, "../../web/address.js"), "utf8");
  address = await import(`data:text/javascript,${encodeURIComponent(source)}`);
});

test("a fragment names its mode, or opens its default: lessons for a tour or a lesson, exploring otherwise", () => {
  for (const [hash, mode] of [
    ["", "explore"],
    ["#session=push_back+1", "explore"],
    ["#tour=3", "lessons"],
    ["#lesson=%23+Stage+1%3A+a%0Apush_back+1&stage=1", "lessons"],
    ["#session=push_back+1&score=1of2&mode=practice", "practice"],
    ["#mode=takeaway", "takeaway"],
    ["#tour=3&mode=explore", "explore"],
  ]) {
    assert.equal(address.readMode(hash), mode, hash);
  }
  // A mode that is not one opens the default, and the address's reading
  // tells it as a part left out while the session opens.
  assert.equal(address.readMode("#session=push_back+1&mode=sideways"), "explore");
  assert.deepEqual(address.readAddress("#session=push_back+1&mode=sideways").notes, [
    "mode=sideways is not one of the page's modes: explore, practice, lessons, takeaway",
  ]);
  assert.deepEqual(address.readAddress("#session=push_back+1&mode=practice").notes, []);
});

test("the mode is written after the session unless it is the default, and taken out to give the session's own", () => {
  for (const [fragment, mode, written] of [
    ["", "explore", ""],
    ["", "practice", "#mode=practice"],
    ["#session=push_back+1", "explore", "#session=push_back+1"],
    ["#session=push_back+1&score=1of2", "takeaway", "#session=push_back+1&score=1of2&mode=takeaway"],
    ["#tour=3", "lessons", "#tour=3"],
    ["#tour=3", "explore", "#tour=3&mode=explore"],
  ]) {
    assert.equal(address.withMode(fragment, mode), written, `${fragment} in ${mode}`);
    assert.equal(address.withoutMode(written), fragment, written);
    assert.equal(address.readMode(written), mode, written);
  }
  assert.equal(address.withoutMode("#mode=practice&session=push_back+1"), "#session=push_back+1");
});
