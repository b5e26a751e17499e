// The session in the page's address, so that a reload or a copied link
// brings the same queue back:
//   #session=push_back+1..5%0Apop_front&at=1   the lines, the first `at` shown
//   #tour=3                                    the tour at its third stage
// A fragment that holds neither is an empty session.

// The longest fragment the page writes: browsers keep addresses of about
// 2 MB, and one cut short would lose lines without a word.
export const MOST_ADDRESS_CHARACTERS = 2_000_000;

// Lines end at a line feed, a carriage return and line feed, or a lone
// carriage return.
export function splitLines(text) {
  return text.split(/\r\n|\r|\n/);
}

// What an address's fragment holds: { lines, at }, { tour }, or { error }
// when it cannot be read, with why.
export function readAddress(hash) {
  const parameters = new URLSearchParams(hash.replace(/^#/, ""));
  const tour = parameters.get("tour");
  if (tour !== null) {
    if (!/^[1-9][0-9]{0,5}$/.test(tour)) {
      return { error: `tour=${tour} is not a stage number` };
    }
    return { tour: Number(tour) };
  }
  const text = parameters.get("session");
  const lines = text === null || text === "" ? [] : splitLines(text);
  const at = parameters.get("at");
  if (at === null) {
    return { lines, at: lines.length };
  }
  if (!/^(0|[1-9][0-9]*)$/.test(at) || Number(at) > lines.length) {
    return { error: `at=${at} is not a number of lines from 0 to ${lines.length}, the lines the link holds` };
  }
  return { lines, at: Number(at) };
}

// The fragment for a session of `lines`, the first `shown` of them shown.
export function sessionFragment(lines, shown) {
  const parameters = new URLSearchParams();
  if (lines.length > 0) {
    parameters.set("session", lines.join("\n"));
  }
  if (shown < lines.length) {
    parameters.set("at", String(shown));
  }
  const text = parameters.toString();
  return text === "" ? "" : `#${text}`;
}

export function tourFragment(stage) {
  return `#tour=${stage}`;
}
