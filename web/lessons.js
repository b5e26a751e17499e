// Lessons: scripts in the terminal's format whose comment lines
// "# Stage N: title" split them into stages, toured as the report's tour
// is. A lesson opens from a file (picked, or dropped on the page), from
// its script pasted into the lesson box, or from the address; the
// explorer reads it (web/tour_stages.h), and one it refuses changes
// nothing but the message beside the lesson box. The tour's panel shows
// the lesson open, the report's or another: its stages, and the one shown.
import { MOST_ADDRESS_CHARACTERS, lessonTooLong } from "page/address.js";

const byId = (id) => document.getElementById(id);

// Disables a button; when it has the focus, the focus goes to `fallback`
// first, so that it never falls to the page's body.
function setDisabled(button, disabled, fallback) {
  if (disabled && document.activeElement === button && fallback) {
    fallback.focus();
  }
  button.disabled = disabled;
}

// The number, from 1, of the first line of `bytes` that is not UTF-8
// text, or 0 when every line is.
function firstLineNotText(bytes) {
  const decoder = new TextDecoder("utf-8", { fatal: true });
  let start = 0;
  for (let number = 1; start <= bytes.length; number += 1) {
    const end = bytes.indexOf(0x0a, start);
    const stop = end === -1 ? bytes.length : end;
    try {
      decoder.decode(bytes.subarray(start, stop));
    } catch {
      return number;
    }
    start = stop + 1;
  }
  return 0;
}

// The script a file holds, { script }, or { error }: a file too long for
// the address is refused before it is read, and one that is not UTF-8
// text is refused with its first line that is not.
async function readLessonFile(file) {
  if (file.size > MOST_ADDRESS_CHARACTERS) {
    return {
      error: `${file.name} is too long for a lesson: it holds ${file.size} bytes, and the page's address keeps at most ${MOST_ADDRESS_CHARACTERS} characters`,
    };
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const line = firstLineNotText(bytes);
  if (line > 0) {
    return { error: `${file.name}: line ${line} is not UTF-8 text` };
  }
  return { script: new TextDecoder("utf-8").decode(bytes) };
}

// Up and Down move the focus along the list of stages, Home and End to its
// ends, the Tab key's stop going with it; Enter on a stage goes there.
function stagesKey(event) {
  const buttons = [...byId("tour-stages").querySelectorAll("button")];
  const at = buttons.indexOf(document.activeElement);
  const to = { ArrowUp: at - 1, ArrowDown: at + 1, Home: 0, End: buttons.length - 1 }[event.key];
  if (at === -1 || to === undefined) {
    return;
  }
  event.preventDefault();
  const target = buttons[Math.min(Math.max(to, 0), buttons.length - 1)];
  for (const button of buttons) {
    button.tabIndex = button === target ? 0 : -1;
  }
  target.focus();
}

export class Lessons {
  // `session` tours the lessons (session.js); `pushAddress(true)` makes
  // the next address shown a new entry of the browser's history, so that
  // Back comes back from a lesson's first stage to the session before it,
  // and `pushAddress(false)` takes that back.
  constructor(session, pushAddress) {
    this.session = session;
    this.pushAddress = pushAddress;
  }

  wire() {
    byId("lesson-open").addEventListener("click", () => this.open(byId("lesson-text").value, "The pasted lesson"));
    const picker = byId("lesson-file");
    picker.addEventListener("change", async () => {
      if (picker.files.length > 0) {
        await this.openFile(picker.files[0]);
        picker.value = "";
      }
    });
    // A file dropped anywhere on the page is a lesson, and the browser
    // does not leave the page to show it.
    document.addEventListener("dragover", (event) => {
      if (event.dataTransfer.types.includes("Files")) {
        event.preventDefault();
      }
    });
    document.addEventListener("drop", (event) => {
      if (event.dataTransfer.files.length > 0) {
        event.preventDefault();
        this.openFile(event.dataTransfer.files[0]);
      }
    });
    byId("lesson-report").addEventListener("click", () => {
      this.tell("");
      this.pushAddress(true);
      this.session.openReport();
    });
    byId("tour-start").addEventListener("click", () => {
      this.pushAddress(this.session.stage === 0);
      this.session.tourStage(1);
    });
    byId("tour-previous").addEventListener("click", () => this.session.tourStage(this.session.stage - 1));
    byId("tour-next").addEventListener("click", () => this.session.tourStage(this.session.stage + 1));
    byId("tour-buttons").addEventListener("keydown", (event) => this.tourKey(event));
    byId("tour-stages").addEventListener("keydown", (event) => stagesKey(event));
    byId("tour-stages").addEventListener("click", (event) => {
      const stage = event.target.closest("button[data-stage]");
      if (stage) {
        this.session.tourStage(Number(stage.dataset.stage));
      }
    });
  }

  tell(message) {
    byId("lesson-message").textContent = message;
    if (message === "") {
      byId("lesson-text").removeAttribute("aria-invalid");
    } else {
      byId("lesson-text").setAttribute("aria-invalid", "true");
    }
  }

  async openFile(file) {
    const read = await readLessonFile(file);
    if (read.error) {
      this.tell(read.error);
      return;
    }
    await this.open(read.script, file.name);
  }

  // Opens the lesson of `script`, which `source` names in the message when
  // it is refused; the lesson's first stage is then shown.
  async open(script, source) {
    const tooLong = lessonTooLong(script);
    if (tooLong !== "") {
      this.tell(`${source} cannot be opened: ${tooLong}`);
      return;
    }
    this.pushAddress(true);
    const error = await this.session.openLesson(script);
    if (error !== "") {
      this.pushAddress(false);
      this.tell(`${source} cannot be opened: ${error}`);
      return;
    }
    this.tell("");
  }

  // The lesson's stages, and the one shown; nothing of a stage when the
  // session has left the tour. The report's script, when the tour cannot
  // split it, is told in place of the tour, and the rest of the page
  // works as ever.
  //
  // `transcript` is the stage's lines, each after the prompt and followed
  // by what it printed, as the explorer answered the stage.
  show(stage, transcript = []) {
    const { tour, lesson } = this.session;
    const report = lesson === null;
    byId("tour-heading").textContent = report ? "Tour of the report" : "Lesson";
    byId("tour-hint").hidden = !report;
    if (report) {
      // The counts come from the tour itself, so that a stage added to the
      // report's script is counted here too.
      byId("tour-stage-count").textContent = String(tour.stages.length);
      byId("tour-headed-count").textContent = String(Math.max(0, tour.stages.length - 1));
    }
    byId("lesson-hint").hidden = report;
    byId("lesson-report").hidden = report;
    byId("tour-start").textContent = report ? "Start the tour" : "Start the lesson";
    if (tour.error !== "") {
      byId("tour-start").disabled = true;
      byId("tour-stage").hidden = false;
      byId("tour-stage-title").textContent = "The tour cannot start";
      byId("tour-stage-story").textContent = tour.error;
      byId("tour-stage-lines").hidden = true;
      byId("tour-stage-output").hidden = true;
      return;
    }
    this.showStages(stage);
    const panel = byId("tour-stage");
    const previous = byId("tour-previous");
    const next = byId("tour-next");
    if (stage === 0) {
      panel.hidden = true;
      setDisabled(previous, true, byId("tour-start"));
      setDisabled(next, true, byId("tour-start"));
      return;
    }
    const { title, story, commands } = tour.stages[stage - 1];
    panel.hidden = false;
    byId("tour-stage-title").textContent = title;
    byId("tour-stage-story").textContent = story;
    byId("tour-stage-lines").textContent = commands.join("\n");
    const stageOutput = byId("tour-stage-output");
    stageOutput.textContent = transcript.join("\n");
    stageOutput.hidden = transcript.length === 0;
    setDisabled(previous, stage === 1, next);
    setDisabled(next, stage === tour.stages.length, previous);
  }

  // Every stage's title, each a button to its stage, the one shown marked.
  // The list is one stop of the Tab key: the button that had the focus, or
  // else the stage shown's, or else the first.
  showStages(stage) {
    const list = byId("tour-stages");
    const focused = document.activeElement?.closest("#tour-stages button")?.dataset.stage;
    const stop = focused ? Number(focused) : Math.max(stage, 1);
    const items = this.session.tour.stages.map(({ title }, at) => {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.stage = String(at + 1);
      button.textContent = title;
      button.tabIndex = at + 1 === stop ? 0 : -1;
      if (at + 1 === stage) {
        button.setAttribute("aria-current", "step");
      }
      item.append(button);
      return item;
    });
    list.replaceChildren(...items);
    if (focused) {
      list.querySelector(`button[data-stage="${focused}"]`)?.focus();
    }
  }

  tourKey(event) {
    if (this.session.stage === 0 || (event.key !== "ArrowLeft" && event.key !== "ArrowRight")) {
      return;
    }
    event.preventDefault();
    const stage = this.session.stage + (event.key === "ArrowRight" ? 1 : -1);
    if (stage >= 1 && stage <= this.session.tour.stages.length) {
      this.session.tourStage(stage);
    }
  }
}
