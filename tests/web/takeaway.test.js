// Taking the page's work away: the session as a script that the terminal
// explorer runs to the same queue, the link copied, and the drawing as SVG
// and PNG, with the narration as its caption when asked.
"use strict";

const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const { downloads, launch, openPage, typeLine, pickLine, linesOf, releasedBlocks, root } = require("./support");

const explorerPath = path.resolve(process.env.DEQUE_EXPLORE || path.join(root, "build/deque-explore"));
const LINES = ["push_back 1..25", "locate 7", "pop_front 3", "push_front -4..-1"];

// The drawing's file read back by the page's own parser: its size, the
// labels of its slots and marks, the caption's lines, and the texts that
// carry no colour of their own.
async function readDrawing(page, text) {
  return page.evaluate((source) => {
    const svg = new DOMParser().parseFromString(source, "image/svg+xml").documentElement;
    return {
      namespace: svg.namespaceURI,
      width: Number(svg.getAttribute("width")),
      height: Number(svg.getAttribute("height")),
      labels: [...svg.querySelectorAll('[role="img"]')].map((element) => element.getAttribute("aria-label")),
      caption: [...svg.querySelectorAll("text.caption")].map((element) => element.textContent),
      texts: [...svg.querySelectorAll("text:not(.caption)")].map((element) => element.textContent),
      uncoloured: [...svg.querySelectorAll("text")].filter(
        (element) => !/fill: rgb/.test(element.getAttribute("style")),
      ).length,
      addresses: [...svg.querySelectorAll("[href]")].map((element) => element.getAttribute("href")),
      controls: svg.querySelectorAll("[tabindex], [data-position]").length,
    };
  }, text);
}

// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString("latin1"), "PNG", "the file is not a PNG");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

// How many different colours the PNG shows, counted by the page on a canvas.
async function coloursOf(page, bytes) {
  return page.evaluate(
    async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, image.width, image.height).data;
      const seen = new Set();
      for (let at = 0; at < data.length; at += 4) {
        seen.add(`${data[at]},${data[at + 1]},${data[at + 2]}`);
      }
      return seen.size;
    },
    `data:image/png;base64,${bytes.toString("base64")}`,
  );
}

async function sessionPage(browser, options) {
  const page = await openPage(browser, { mode: "Take away", ...options });
  for (const line of LINES) {
    await typeLine(page, line);
  }
  return page;
}

describe("taking it away", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => browser.close());

  test("the session's script runs at the terminal to the queue the page shows", async () => {
    const page = await sessionPage(browser);
    const take = await downloads(page);
    const script = await take("Download the session as a script", { keyboard: true });
    assert.equal(script.name, "deque-session.script");
    await typeLine(page, "list");
    const listed = await linesOf(page, "Printed output");

    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "deque-script-")), script.name);
    fs.writeFileSync(file, `${script.bytes.toString("utf8")}list\n`);
    const terminal = spawnSync(explorerPath, [file], { encoding: "utf8" });
    assert.equal(terminal.stderr, "");
    assert.equal(terminal.status, 0);
    const terminalLines = terminal.stdout.split("\n").filter((line) => line !== "");
    assert.deepEqual(terminalLines.slice(-listed.length), listed);
    assert.ok(listed.join(" ").includes("-4"), "the listing holds the queue's front");
  });

  test("a session stepped back gives the script of the queue shown", async () => {
    const page = await sessionPage(browser);
    await pickLine(page, 2);
    const take = await downloads(page);
    const script = await take("Download the session as a script");
    const lines = script.bytes.toString("utf8").split("\n");
    assert.deepEqual(
      lines.filter((line) => line !== "" && !line.startsWith("#")),
      LINES.slice(0, 2),
    );
  });

  test("copies the link that reopens the session", async () => {
    const page = await sessionPage(browser);
    await browser
      .defaultBrowserContext()
      .overridePermissions("file://", ["clipboard-read", "clipboard-sanitized-write"]);
    await page.click('aria/Copy the link[role="button"]');
    await page.waitForFunction(() => document.getElementById("takeaway-status").textContent !== "");
    assert.equal(await page.$eval("#takeaway-status", (node) => node.textContent), "The link is copied");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, page.url());
    assert.match(copied, /#/);
  });

  test("the drawing as SVG, with and without the narration as its caption", async () => {
    const page = await sessionPage(browser);
    const take = await downloads(page);
    const plain = await take("Download the drawing as SVG");
    assert.equal(plain.name, "deque-drawing.svg");
    const drawn = await page.$$eval('figure svg [role="img"]', (elements) =>
      elements.map((element) => element.getAttribute("aria-label")),
    );
    const read = await readDrawing(page, plain.bytes.toString("utf8"));
    assert.equal(read.namespace, "http://www.w3.org/2000/svg");
    assert.deepEqual(read.labels, drawn, "the file holds the slots and marks drawn");
    assert.deepEqual(read.caption, []);
    assert.equal(read.uncoloured, 0, "every text carries its colour");
    assert.deepEqual(read.addresses, [], "the file refers to nothing outside itself");
    assert.equal(read.controls, 0, "the page's controls stay on the page");

    await page.click("aria/The narration as the drawing's caption");
    const captioned = await readDrawing(page, (await take("Download the drawing as SVG")).bytes.toString("utf8"));
    const narration = await linesOf(page, "What happened");
    assert.ok(narration.length > 0);
    assert.deepEqual(captioned.caption, narration);
    assert.ok(captioned.height > read.height, "the caption adds to the drawing's height");
  });

  // A link opens as it was left: its last line's marks and narration are
  // those that typing its lines leaves, in the drawing taken away too. (A
  // locate changes nothing, so it has no narration of its own: the caption
  // is empty both ways, and the working is drawn as the walk's marks.)
  test("a link ending in locate gives the drawing and the caption that typing its lines gives", async () => {
    const lines = ["push_back 1..23", "push_front 1..4", "pop_front 2", "locate 7"];
    const captionedDrawing = async (page) => {
      await page.click("aria/The narration as the drawing's caption");
      const take = await downloads(page);
      return readDrawing(page, (await take("Download the drawing as SVG")).bytes.toString("utf8"));
    };
    const typed = await openPage(browser, { mode: "Take away" });
    for (const line of lines) {
      await typeLine(typed, line);
    }
    const byTyping = await captionedDrawing(typed);
    const linked = await openPage(browser, {
      mode: "Take away",
      fragment: `#${new URLSearchParams({ session: lines.join("\n") })}`,
    });
    const byLink = await captionedDrawing(linked);
    assert.ok(byLink.labels.includes("position 7"), byLink.labels.join(", "));
    assert.deepEqual(byLink.caption, byTyping.caption);
    assert.deepEqual(byLink.labels, byTyping.labels);
    assert.deepEqual(byLink.texts, byTyping.texts);
  });

  test("a released block is in the drawing of the call that released it, by its name, and left out of the line's end", async () => {
    const page = await openPage(browser, { mode: "Take away" });
    await typeLine(page, "push_back 1..12");
    await typeLine(page, "pop_front 10");
    const take = await downloads(page);
    // The line's end, shown at once with motion reduced: the block it released is drawn leaving.
    assert.deepEqual(await releasedBlocks(page), ["#1, released from the front"]);
    const end = await readDrawing(page, (await take("Download the drawing as SVG")).bytes.toString("utf8"));
    assert.ok(end.texts.includes("#2"), "the live block is drawn");
    assert.ok(!end.texts.includes("#1") && !end.texts.includes("released"), "the released block is left out");
    assert.equal(end.texts.filter((text) => text === "block 0").length, 1);
    // The tenth call's own frame, in which it left: drawn leaving, under its name, never a live block's place.
    await page.click('aria/Previous call[role="button"]');
    await page.waitForFunction(() => document.querySelector("#player").dataset.frame === "9");
    assert.deepEqual(await releasedBlocks(page), ["#1, released from the front"]);
    const frame = await readDrawing(page, (await take("Download the drawing as SVG")).bytes.toString("utf8"));
    assert.ok(frame.texts.includes("#1") && frame.texts.includes("released"), "the released block is in its frame");
    assert.equal(frame.texts.filter((text) => text === "block 0").length, 1, "only the live block is block 0");
    assert.deepEqual(page.errors, []);
  });

  test("the drawing as PNG, drawn from the SVG, asking nothing of anywhere", async () => {
    const page = await sessionPage(browser);
    const take = await downloads(page);
    const svg = await readDrawing(page, (await take("Download the drawing as SVG")).bytes.toString("utf8"));
    const png = await take("Download the drawing as PNG");
    assert.equal(png.name, "deque-drawing.png");
    assert.deepEqual(pngSize(png.bytes), { width: Math.ceil(svg.width * 2), height: Math.ceil(svg.height * 2) });
    assert.ok((await coloursOf(page, png.bytes)) > 3, "the PNG shows the drawing, not a blank");

    await page.click("aria/The narration as the drawing's caption");
    const captioned = await take("Download the drawing as PNG");
    assert.ok(pngSize(captioned.bytes).height > pngSize(png.bytes).height, "the caption adds to the PNG's height");
    const own = page.url().replace(/#.*$/, "");
    const elsewhere = page.requests.filter((url) => url.replace(/#.*$/, "") !== own && !/^(data|blob):/.test(url));
    assert.deepEqual(elsewhere, []);
    assert.deepEqual(page.errors, []);
  });
});
