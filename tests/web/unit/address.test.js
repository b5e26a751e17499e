// The page's address, without a browser: what a fragment opens, each part
// read on its own and a part that cannot be read named and left out; the
// fragments the page writes read back as they were written; the mode kept
// beside the session.
"use strict";

const assert = require("node:assert/strict");
const { before, describe, test } = require("node:test");
const { importPageModule } = require("./page_module");

let address;
before(async () => {
  address = await importPageModule("address.js");
});

describe("reading a fragment", () => {
  // Each fragment with what it opens and the notes on what was left out.
  const CASES = [
    ["", { lines: [], at: 0, score: null, notes: [] }],
    ["#session=push_back+1..5%0Apop_front", { lines: ["push_back 1..5", "pop_front"], at: 2, score: null, notes: [] }],
    ["#session=push_back+1%0Apop_back&at=1", { lines: ["push_back 1", "pop_back"], at: 1, score: null, notes: [] }],
    ["#session=a%0D%0Ab%0Dc", { lines: ["a", "b", "c"], at: 3, score: null, notes: [] }],
    ["#tour=3", { tour: 3, score: null, notes: [] }],
    ["#tour=3&score=2of4", { tour: 3, score: { right: 2, asked: 4 }, notes: [] }],
    [
      "#lesson=%23+Stage+1%3A+x%0Apush_back+1&stage=2",
      { lesson: "# Stage 1: x\npush_back 1", stage: 2, score: null, notes: [] },
    ],
    [
      "#session=push_back+1&at=7",
      {
        lines: ["push_back 1"],
        at: 1,
        score: null,
        notes: ["at=7 is not a number of lines from 0 to 1, the lines the link holds, so they open to their last"],
      },
    ],
    [
      "#session=push_back+1&score=5of3",
      {
        lines: ["push_back 1"],
        at: 1,
        score: null,
        notes: [
          'score=5of3 is not a score: it is the predictions right, "of", then those checked, as 3of5, with no more right than checked',
        ],
      },
    ],
    [
      "#session=pop_back&colour=red",
      { lines: ["pop_back"], at: 1, score: null, notes: ["colour=red is not a part of a page's link"] },
    ],
    [
      "#lesson=x&stage=zero",
      {
        lesson: "x",
        stage: 1,
        score: null,
        notes: ["stage=zero is not a stage number, so the lesson opens at its first"],
      },
    ],
    ["#tour=0", { error: "tour=0 is not a stage number" }],
    ["#session=%FF", { error: "session=%FF is not UTF-8 text, as a script's lines must be" }],
    [
      "#tour=2&session=pop_back",
      { tour: 2, score: null, notes: ["session=pop_back cannot open with tour=, which opened"] },
    ],
  ];
  for (const [fragment, expected] of CASES) {
    test(`${fragment || "an empty fragment"}`, () => {
      assert.deepEqual(address.readAddress(fragment), expected);
    });
  }

  test("a score of more predictions than a session checks is left out, and named", () => {
    const read = address.readAddress(`#tour=1&score=1of${address.MOST_QUESTIONS + 1}`);
    assert.equal(read.score, null);
    assert.match(read.notes[0], /counts more predictions than a session checks/);
  });
});

describe("reading a session of many slices", () => {
  // Lines enough to run over several of the reader's slices (of 32 KiB),
  // each line's end written as `ending`: the slices are cut at a line feed,
  // so that a carriage return before it stays with its slice's lines, and
  // lone carriage returns make one slice of the whole. The lines are told
  // apart by their numbers.
  function longSession(ending, count = 12_000) {
    const lines = Array.from({ length: count }, (_, at) => `push_back ${at} \u00e9`);
    const part = lines.map((line) => encodeURIComponent(line).replaceAll("%20", "+")).join(ending);
    return { lines, hash: `#session=${part}&at=5` };
  }

  const ENDINGS = [
    ["a line feed", "%0A"],
    ["a carriage return and line feed", "%0D%0A"],
    ["a carriage return and line feed, lower case", "%0d%0a"],
    ["a lone carriage return", "%0D"],
  ];
  for (const [name, ending] of ENDINGS) {
    test(`lines ended by ${name} read the same at once and a slice at a time`, async () => {
      const { lines, hash } = longSession(ending);
      assert.ok(hash.length > 4 * 32 * 1024, `${hash.length} characters`);
      const expected = { lines, at: 5, score: null, notes: [] };
      assert.deepEqual(address.readAddress(hash), expected);
      assert.deepEqual(await address.readAddressInSteps(hash), expected);
    });
  }

  test("bytes that are not UTF-8 text in a later slice refuse the session in both readers", async () => {
    const { hash } = longSession("%0A");
    const broken = `${hash.slice(0, -"&at=5".length)}%0Apush_back+%FF`;
    const expected = {
      error: `session=${broken.slice("#session=".length, "#session=".length + 40)}... is not UTF-8 text, as a script's lines must be`,
    };
    assert.deepEqual(address.readAddress(broken), expected);
    assert.deepEqual(await address.readAddressInSteps(broken), expected);
  });

  test("the reader a slice at a time lets the thread go between slices", async () => {
    const { hash } = longSession("%0A");
    // A task that counts itself again until the reading ends: it runs
    // only where the reader lets the thread go.
    let done = false;
    let turns = 0;
    const count = () => {
      if (!done) {
        turns += 1;
        address.nextTask().then(count);
      }
    };
    address.nextTask().then(count);
    const read = await address.readAddressInSteps(hash);
    done = true;
    assert.equal(read.lines.length, 12_000);
    assert.ok(turns >= 4, `${turns} turns`);
  });
});

describe("the fragments the page writes", () => {
  const SESSIONS = [
    [[], 0],
    [["push_back 1..30", "pop_front 5", "locate 3"], 3],
    [["push_back 1..30", "pop_front 5", "locate 3"], 1],
    [["echo a&b=c #d +e %f"], 1],
    [["push_back 1", "echo \u00e9t\u00e9"], 0],
  ];
  for (const [lines, shown] of SESSIONS) {
    test(`a session of ${lines.length} lines, ${shown} shown, reads back as written, with a score or without`, () => {
      for (const score of [null, { right: 3, asked: 5 }]) {
        const fragment = address.sessionFragment(lines, shown, score);
        assert.deepEqual(address.readAddress(fragment), { lines, at: shown, score, notes: [] }, fragment);
      }
    });
  }

  test("a line added to a session's fragment gives the fragment of the longer session", () => {
    const score = { right: 1, asked: 2 };
    const before = address.sessionFragment(["push_back 1..5"], 1, score);
    assert.equal(
      address.sessionFragmentAfter(before, "pop_front & more", score),
      address.sessionFragment(["push_back 1..5", "pop_front & more"], 2, score),
    );
  });

  test("a tour and a lesson read back at their stage", () => {
    assert.deepEqual(address.readAddress(address.tourFragment(4)), { tour: 4, score: null, notes: [] });
    const script = "# Stage 1: a block fills\npush_back 1..10\n# Stage 2: & goes\npop_front 10";
    assert.deepEqual(address.readAddress(address.lessonFragment(script, 2)), {
      lesson: script,
      stage: 2,
      score: null,
      notes: [],
    });
  });

  test("a lesson too long for the address is said to be, with its length and the most kept", () => {
    assert.equal(address.lessonTooLong("push_back 1\n"), "");
    const long = "x".repeat(address.MOST_ADDRESS_CHARACTERS);
    assert.match(
      address.lessonTooLong(long),
      /^the lesson is too long for the page's address: it takes \d+ characters/,
    );
  });

  test("the mode is kept beside the session unless it is the fragment's own, and taken away again", () => {
    const CASES = [
      ["", "practice", "#mode=practice"],
      ["", "explore", ""],
      ["#session=pop_back", "takeaway", "#session=pop_back&mode=takeaway"],
      ["#tour=2", "lessons", "#tour=2"],
      ["#tour=2", "explore", "#tour=2&mode=explore"],
    ];
    for (const [fragment, mode, written] of CASES) {
      assert.equal(address.withMode(fragment, mode), written);
      assert.equal(address.readMode(written), mode);
      assert.equal(address.withoutMode(written), fragment);
    }
    assert.equal(address.readMode("#mode=sideways"), "explore");
    assert.match(address.readAddress("#session=pop_back&mode=sideways").notes[0], /is not one of the page's modes/);
  });

  test("a fragment's mark is its length and a hash that tells fragments apart", () => {
    assert.equal(address.addressMark(""), "0:811c9dc5");
    const one = address.addressMark("#session=push_back+1");
    const other = address.addressMark("#session=push_back+2");
    assert.match(one, /^20:[0-9a-f]+$/);
    assert.notEqual(one, other);
    assert.equal(address.addressMark("#session=push_back+1"), one);
  });

  test("lines end at a line feed, a carriage return and line feed, or a lone carriage return", () => {
    assert.deepEqual(address.splitLines("a\nb\r\nc\rd"), ["a", "b", "c", "d"]);
  });
});
