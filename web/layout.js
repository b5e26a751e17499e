// How the page is laid out around the picture, none of which changes what
// it says: the modes as one tab list (one Tab stop, the arrow keys, Home
// and End moving along it), help on demand, the session's lines opened on
// a narrow screen, the cost chart shown when asked, and the presentation
// view for a class.

const byId = (id) => document.getElementById(id);

// The modes' tab list: the tab chosen shows its panel and hides the
// others; `chosen(mode)` is told of every choice.
export class Tabs {
  constructor(list, chosen) {
    this.tabs = [...list.querySelectorAll('[role="tab"]')];
    this.chosen = chosen;
    list.addEventListener("click", (event) => {
      const tab = event.target.closest('[role="tab"]');
      if (tab) {
        this.select(tab.dataset.mode);
      }
    });
    list.addEventListener("keydown", (event) => this.key(event));
  }

  get mode() {
    return this.tabs.find((tab) => tab.getAttribute("aria-selected") === "true").dataset.mode;
  }

  // With quiet, `chosen` is not told: for a mode that the address named.
  select(mode, { focus = false, quiet = false } = {}) {
    for (const tab of this.tabs) {
      const selected = tab.dataset.mode === mode;
      tab.setAttribute("aria-selected", String(selected));
      tab.tabIndex = selected ? 0 : -1;
      byId(tab.getAttribute("aria-controls")).hidden = !selected;
      if (selected && focus) {
        tab.focus();
      }
    }
    if (!quiet) {
      this.chosen(mode);
    }
  }

  key(event) {
    const at = this.tabs.indexOf(event.target);
    const count = this.tabs.length;
    const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: count - 1 }[event.key];
    if (at === -1 || to === undefined) {
      return;
    }
    event.preventDefault();
    this.select(this.tabs[(to + count) % count].dataset.mode, { focus: true });
  }
}

// A button that shows and hides something: aria-pressed on the button,
// or aria-expanded with the element it controls shown or hidden.
function wireToggle(button, apply) {
  const state = button.hasAttribute("aria-pressed") ? "aria-pressed" : "aria-expanded";
  button.addEventListener("click", () => {
    const on = button.getAttribute(state) !== "true";
    button.setAttribute(state, String(on));
    apply(on);
  });
}

export function wireHelp() {
  wireToggle(byId("help-toggle"), (on) => {
    if (on) {
      document.body.dataset.help = "shown";
    } else {
      delete document.body.dataset.help;
    }
  });
}

export function wireSessionPanel() {
  const button = byId("session-toggle");
  wireToggle(button, (on) => {
    document.querySelector(".session").classList.toggle("open", on);
    button.textContent = on ? "Hide the lines run" : "Show the lines run";
  });
}

// The cost chart, under the picture when asked; `shown()` draws it then.
export function wireCostChart(shown) {
  wireToggle(byId("cost-toggle"), (on) => {
    byId("cost").hidden = !on;
    if (on) {
      shown();
    }
  });
}

// The presentation view: the whole screen where the browser allows it,
// otherwise the page's own full-window layout, left by the same button,
// by Escape, or when the browser leaves the full screen. `step(by)` is
// told of Left and Right in it.
export function wirePresentation(step) {
  const button = byId("present");
  const inView = () => document.body.dataset.view === "presentation";
  const leave = () => {
    delete document.body.dataset.view;
    button.setAttribute("aria-pressed", "false");
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  };
  const enter = () => {
    document.body.dataset.view = "presentation";
    button.setAttribute("aria-pressed", "true");
    const whole = document.documentElement.requestFullscreen?.();
    // Refused, or not there: the page's own layout stays.
    whole?.catch(() => {});
  };
  button.addEventListener("click", () => (inView() ? leave() : enter()));
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement && inView()) {
      leave();
    }
  });
  document.addEventListener("keydown", (event) => {
    // Keys that a control of the player or of the tour took are theirs.
    if (!inView() || event.defaultPrevented) {
      return;
    }
    if (event.key === "Escape") {
      leave();
    } else if ((event.key === "ArrowLeft" || event.key === "ArrowRight") && !event.target.closest?.("select")) {
      event.preventDefault();
      step(event.key === "ArrowLeft" ? -1 : 1);
    }
  });
}
