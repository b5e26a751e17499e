// What the page's unit tests share: one of the page's modules, imported
// from its text as the page imports it, in Node, without a browser. Only a
// module that imports no other can load this way, which is what makes it
// a pure module here.
"use strict";

const fs = require("node:fs");
const path = require("node:path");

async function importPageModule(name) {
  const file = path.join(__dirname, "../../../web", name);
  const source = fs.readFileSync(file, "utf8");
  if (/^import\b/m.test(source)) {
    throw new Error(`${file} imports other modules, which a test without a browser cannot load`);
  }
  return import(`data:text/javascript,${encodeURIComponent(source)}`);
}

module.exports = { importPageModule };
