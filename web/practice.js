// Practice: predict, then see. In practice mode the page asks what a line
// will do before it runs: where a position is, or what a push or a pop
// opens or releases and where head_pos and tail_pos are after it. The
// exercise is made by the explorer from the queue shown, and the prediction
// checked by running the line on a copy of the session (web/page_practice.h):
// nothing here knows an answer. The line then runs in the session as a
// typed line, so that the session, the link and the script taken away hold
// it, and the score goes into the address with the session.

const byId = (id) => document.getElementById(id);

// The fields of a prediction that each kind of exercise asks for, and the
// inputs that hold them.
const FIELDS = {
  change: {
    opened: "practice-opened",
    released: "practice-released",
    head_pos: "practice-head-pos",
    tail_pos: "practice-tail-pos",
  },
  locate: { block: "practice-block", slot: "practice-slot" },
};

function announce(text) {
  byId("announcement").textContent = text;
}

function labelOf(input) {
  return document.querySelector(`label[for="${input.id}"]`).textContent;
}

class Practice {
  // `run` runs a line as the command box does.
  constructor(session, run) {
    this.session = session;
    this.run = run;
    this.on = false;
    // The exercise waiting for a prediction, and the queue it was made from.
    this.exercise = null;
    this.madeFrom = "";
    // Questions passed over since the last one checked: with the score,
    // they choose the next question, so that a reload asks the same one.
    this.passed = 0;
    // Whether the exercise's own line is running, whose change needs no new
    // question.
    this.running = false;
    // The line of the exercise last checked, which the next is not.
    this.lastChecked = "";
  }

  wire() {
    byId("practice-toggle").addEventListener("click", () => this.toggle());
    byId("practice-form").addEventListener("submit", (event) => {
      event.preventDefault();
      this.check();
    });
    byId("practice-next").addEventListener("click", () => {
      this.passed += this.exercise ? 1 : 0;
      this.ask({ focus: true });
    });
    for (const input of byId("practice-form").querySelectorAll("input")) {
      input.setAttribute("aria-describedby", "practice-message");
    }
  }

  // The queue as shown, to tell whether it changed since a question.
  queueKey() {
    const { lines, shown, stage } = this.session;
    return `${stage}:${shown}:${lines.slice(0, shown).join("\n")}`;
  }

  // Asks the explorer for a request's reply in turn with the session's
  // other requests; null when it failed, which the page tells.
  async request(type, payload) {
    let reply = null;
    await this.session.enqueue(async () => {
      reply = await this.session.client.request(type, payload);
      return null;
    });
    return reply;
  }

  toggle() {
    this.on = !this.on;
    byId("practice-toggle").setAttribute("aria-pressed", String(this.on));
    byId("practice-panel").hidden = !this.on;
    if (this.on) {
      this.ask({ focus: false });
    } else {
      this.exercise = null;
    }
  }

  // A new question about the queue shown; `note` says why it was asked.
  async ask({ focus, note = "" }) {
    const seed = (this.session.score ? this.session.score.asked : 0) + this.passed;
    const exercise = await this.request("exercise", { seed, lastChecked: this.lastChecked });
    if (!exercise || !this.on) {
      return;
    }
    this.exercise = exercise;
    this.madeFrom = this.queueKey();
    byId("practice-question").textContent = exercise.question;
    byId("practice-result").hidden = true;
    byId("practice-message").textContent = note;
    for (const [kind, fields] of Object.entries(FIELDS)) {
      byId(`practice-${kind}`).hidden = kind !== exercise.kind;
      for (const id of Object.values(fields)) {
        byId(id).value = "";
        byId(id).removeAttribute("aria-invalid");
      }
    }
    byId("practice-check").disabled = false;
    if (focus) {
      byId(Object.values(FIELDS[exercise.kind])[0]).focus();
    }
    announce(note === "" ? `Question: ${exercise.question}` : `${note} ${exercise.question}`);
  }

  // The prediction typed, or null when a field is not a whole number, which
  // is told and given the focus.
  readPrediction() {
    const prediction = { opened: 0, released: 0, head_pos: 0, tail_pos: 0, block: 0, slot: 0 };
    for (const [field, id] of Object.entries(FIELDS[this.exercise.kind])) {
      const input = byId(id);
      const text = input.value.trim();
      if (!/^[0-9]{1,6}$/.test(text)) {
        input.setAttribute("aria-invalid", "true");
        const message = `${labelOf(input)}: write a whole number, 0 or more`;
        byId("practice-message").textContent = message;
        announce(message);
        input.focus();
        return null;
      }
      input.removeAttribute("aria-invalid");
      prediction[field] = Number(text);
    }
    return prediction;
  }

  // Checks the prediction on a copy of the session, shows it beside the
  // real answer, counts it in the score, then runs the line in the session.
  async check() {
    if (!this.exercise || this.running) {
      return;
    }
    const prediction = this.readPrediction();
    if (!prediction) {
      return;
    }
    if (this.queueKey() !== this.madeFrom) {
      await this.ask({ focus: true, note: "The queue changed since the question was asked: here is a new one." });
      return;
    }
    const { command } = this.exercise;
    await this.session.together(async () => {
      const verdict = await this.request("check", { command, prediction });
      if (!verdict) {
        return;
      }
      if (verdict.error !== "") {
        await this.ask({ focus: true, note: `${verdict.error}: here is a new question.` });
        return;
      }
      const score = this.session.score || { right: 0, asked: 0 };
      this.session.score = { right: score.right + (verdict.right ? 1 : 0), asked: score.asked + 1 };
      this.passed = 0;
      this.exercise = null;
      this.lastChecked = command;
      this.showVerdict(verdict);
      byId("practice-message").textContent = "";
      const next = byId("practice-next");
      next.focus();
      byId("practice-check").disabled = true;
      this.running = true;
      try {
        await this.run(command);
      } finally {
        this.running = false;
      }
      this.showScore();
      announce(verdict.summary);
    });
  }

  showVerdict(verdict) {
    byId("practice-result").hidden = false;
    byId("practice-result-heading").textContent = `${verdict.right ? "Right" : "Not quite"}: ${verdict.command}`;
    byId("practice-parts").replaceChildren(
      ...verdict.parts.map((part) => {
        const row = document.createElement("tr");
        const name = document.createElement("th");
        name.scope = "row";
        name.textContent = part.name;
        const predicted = document.createElement("td");
        predicted.className = part.right ? "right" : "wrong";
        predicted.textContent = `${part.predicted} (${part.right ? "right" : "wrong"})`;
        const real = document.createElement("td");
        real.textContent = part.real;
        row.append(name, predicted, real);
        return row;
      }),
    );
    byId("practice-explanation").replaceChildren(
      ...verdict.explanation.map((line) => {
        const item = document.createElement("li");
        item.textContent = line;
        return item;
      }),
    );
  }

  showScore() {
    const { score } = this.session;
    byId("practice-score").textContent =
      score && score.asked > 0 ? `Score: ${score.right} right of ${score.asked} checked` : "Score: none checked yet";
  }

  // Every change the page shows: the score the address brought, and a new
  // question when the queue asked about has changed.
  sessionChanged(change) {
    this.showScore();
    if (!this.on || this.running || change.refused !== undefined || !this.exercise) {
      return;
    }
    if (this.queueKey() !== this.madeFrom) {
      this.ask({ focus: false, note: "The queue changed: here is a question about it as it is now." });
    }
  }
}

// Wires practice mode to the session; `run` runs a line as typed. The page
// tells the result of every change it shows to sessionChanged.
export function wirePractice(session, run) {
  const practice = new Practice(session, run);
  practice.wire();
  return practice;
}
