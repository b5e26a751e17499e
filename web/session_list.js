// The lines of the session as one list, one tab stop, walked with the
// arrow keys: Up and Down show the queue a line earlier or later, Home
// before the first line, End after the last; a click picks a line. Only
// the lines in sight are in the document, so that a session of fifty
// thousand lines costs no more to show than one of fifty.

// Height of a line of the list in CSS pixels, as page.css draws it.
export const LINE_HEIGHT = 26;
// Lines drawn beyond those in sight, above and below, for smooth scrolling.
const SPARE_LINES = 10;

// The lines to put in the document for a list of `count` lines scrolled to
// `scrollTop` in a box `clientHeight` high, both in CSS pixels: those in
// sight and SPARE_LINES beyond them at each side, as { first, last }, the
// first counted from 0 and the last not drawn.
export function linesToDraw(count, scrollTop, clientHeight) {
  return {
    first: Math.max(0, Math.floor(scrollTop / LINE_HEIGHT) - SPARE_LINES),
    last: Math.min(count, Math.ceil((scrollTop + clientHeight) / LINE_HEIGHT) + SPARE_LINES),
  };
}

// Where to scroll a list of `count` lines so that line `shown` (counted
// from 1) is in sight: where it is already when it is, otherwise with the
// line in the middle of the box, as near as the list's ends allow.
export function scrollFor(shown, count, scrollTop, clientHeight) {
  const top = (shown - 1) * LINE_HEIGHT;
  if (shown === 0 || (top >= scrollTop && top + LINE_HEIGHT <= scrollTop + clientHeight)) {
    return scrollTop;
  }
  const most = Math.max(0, count * LINE_HEIGHT - clientHeight);
  return Math.max(0, Math.min(most, top - (clientHeight - LINE_HEIGHT) / 2));
}

// How many of `count` lines are shown after `key` is pressed with `shown`
// of them shown, or null for a key that does not move along the list.
export function lineAfterKey(key, shown, count) {
  const moves = {
    ArrowUp: shown - 1,
    ArrowDown: shown + 1,
    Home: 0,
    End: count,
    PageUp: shown - 10,
    PageDown: shown + 10,
  };
  return Object.hasOwn(moves, key) ? Math.max(0, Math.min(count, moves[key])) : null;
}

export class SessionList {
  // `pick(count)` shows the queue after the first `count` lines.
  constructor(element, pick) {
    this.element = element;
    this.pick = pick;
    this.lines = [];
    this.shown = 0;
    this.spacer = document.createElement("div");
    this.spacer.className = "session-spacer";
    this.spacer.setAttribute("role", "presentation");
    element.append(this.spacer);
    // Where the list is scrolled to and its height, kept as they change, so
    // that a change of the session reads no layout.
    this.scrollTop = 0;
    this.clientHeight = element.clientHeight;
    new ResizeObserver(() => {
      this.clientHeight = element.clientHeight;
      this.render();
    }).observe(element);
    element.addEventListener("scroll", () => {
      this.scrollTop = element.scrollTop;
      this.render();
    });
    element.addEventListener("keydown", (event) => this.key(event));
    element.addEventListener("click", (event) => {
      const option = event.target.closest("[role=option]");
      if (option) {
        this.pick(Number(option.dataset.line));
      }
    });
  }

  show(lines, shown) {
    if (lines === this.lines && shown === this.shown) {
      return;
    }
    this.lines = lines;
    this.shown = shown;
    this.spacer.style.height = `${lines.length * LINE_HEIGHT}px`;
    this.scrollToShown();
    this.render();
  }

  // Scrolls the list, and only the list, so that the line shown is in
  // sight: a tour's stage may be far down.
  scrollToShown() {
    if (this.shown === 0) {
      return;
    }
    const to = scrollFor(this.shown, this.lines.length, this.scrollTop, this.clientHeight);
    if (to !== this.scrollTop) {
      this.scrollTop = to;
      this.element.scrollTop = to;
    }
  }

  render() {
    const { first, last } = linesToDraw(this.lines.length, this.scrollTop, this.clientHeight);
    const options = [];
    for (let at = first; at < last; at += 1) {
      const option = document.createElement("div");
      option.setAttribute("role", "option");
      option.id = `session-line-${at + 1}`;
      option.dataset.line = String(at + 1);
      option.style.top = `${at * LINE_HEIGHT}px`;
      option.setAttribute("aria-posinset", String(at + 1));
      option.setAttribute("aria-setsize", String(this.lines.length));
      option.setAttribute("aria-selected", String(at + 1 === this.shown));
      option.classList.toggle("undone", at >= this.shown);
      const number = document.createElement("span");
      number.className = "line-number";
      number.setAttribute("aria-hidden", "true");
      number.textContent = `${at + 1}`;
      const text = document.createElement("span");
      text.textContent = this.lines[at];
      option.append(number, text);
      options.push(option);
    }
    this.spacer.replaceChildren(...options);
    if (this.shown > 0 && this.shown >= first + 1 && this.shown <= last) {
      this.element.setAttribute("aria-activedescendant", `session-line-${this.shown}`);
    } else {
      this.element.removeAttribute("aria-activedescendant");
    }
  }

  key(event) {
    const count = lineAfterKey(event.key, this.shown, this.lines.length);
    if (count === null) {
      return;
    }
    event.preventDefault();
    if (count !== this.shown) {
      this.pick(count);
    }
  }
}
