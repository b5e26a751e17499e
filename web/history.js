"use strict";
// The session: the lines run so far and how many of them the queue shows.
// Going back to an earlier line runs the lines up to it again on a fresh
// queue in WebAssembly, so the picture is always the real container's.
// The page's address holds the lines, so that a reload or a copied link
// brings the same queue back.

class SessionHistory {
  constructor(module) {
    this.module = module;
    // Every line run without error, in order.
    this.lines = [];
    // How many of them the queue has been through: lines.length unless the
    // learner stepped back.
    this.shown = 0;
    this.explorer = new module.Explorer();
  }

  // Runs a line on the queue as it is shown. A line run after stepping back
  // replaces the lines that followed, as an edit after an undo does.
  run(line) {
    const answer = this.explorer.run(line);
    if (answer.error === null && answer.command) {
      this.lines.splice(this.shown, this.lines.length - this.shown, line);
      this.shown = this.lines.length;
    }
    return answer;
  }

  // Runs the first `count` lines on a new queue; the answer to the last
  // of them, or that of an empty line for none.
  showFirst(count) {
    this.explorer.delete();
    this.explorer = new this.module.Explorer();
    this.shown = Math.max(0, Math.min(count, this.lines.length));
    let answer = null;
    for (let index = 0; index < this.shown; index += 1) {
      answer = this.explorer.run(this.lines[index]);
    }
    return answer || this.explorer.run("");
  }

  // A session of the lines given, the first `shown` of them shown; lines
  // that fail are left out, as they would have been when typed.
  restore(lines, shown = lines.length) {
    this.lines = [];
    this.showFirst(0);
    let kept = 0;
    lines.forEach((line, index) => {
      const answer = this.explorer.run(line);
      if (answer.error === null && answer.command) {
        this.lines.push(line);
        kept += index < shown ? 1 : 0;
      }
    });
    return this.showFirst(kept);
  }

  // The fragment of the page's address that holds the session.
  fragment() {
    const parameters = new URLSearchParams();
    if (this.lines.length > 0) {
      parameters.set("session", this.lines.join("\n"));
    }
    if (this.shown < this.lines.length) {
      parameters.set("at", String(this.shown));
    }
    const text = parameters.toString();
    return text === "" ? "" : `#${text}`;
  }

  // The lines and the position held by an address's fragment.
  static fromFragment(hash) {
    const parameters = new URLSearchParams(hash.replace(/^#/, ""));
    const text = parameters.get("session");
    const lines = text === null || text === "" ? [] : text.split("\n");
    const at = Number.parseInt(parameters.get("at") || "", 10);
    return { lines, shown: Number.isInteger(at) && at >= 0 ? at : lines.length };
  }
}
