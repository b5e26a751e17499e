// The session in the page's address, so that a reload or a copied link
// brings the same queue back:
//   #session=push_back+1..5%0Apop_front&at=1   the lines, the first `at` shown
//   #tour=3                                    the report's tour at its third stage
//   #lesson=%23+Stage+1%3A+...&stage=2          a lesson's script, at its second stage
// A fragment that holds none of them is an empty session.

// The longest fragment the page writes: browsers keep addresses of about
// 2 MB, and one cut short would lose lines without a word.
export const MOST_ADDRESS_CHARACTERS = 2_000_000;

// Lines end at a line feed, a carriage return and line feed, or a lone
// carriage return.
export function splitLines(text) {
  return text.split(/\r\n|\r|\n/);
}

const STAGE_NUMBER = /^[1-9][0-9]{0,5}$/;

// What an address's fragment holds: { lines, at }, { tour }, { lesson,
// stage }, or { error } when it cannot be read, with why. A lesson's
// stage is its first when the fragment gives none.
export function readAddress(hash) {
  const parameters = new URLSearchParams(hash.replace(/^#/, ""));
  const tour = parameters.get("tour");
  if (tour !== null) {
    if (!STAGE_NUMBER.test(tour)) {
      return { error: `tour=${tour} is not a stage number` };
    }
    return { tour: Number(tour) };
  }
  const lesson = parameters.get("lesson");
  if (lesson !== null) {
    const stage = parameters.get("stage") ?? "1";
    if (!STAGE_NUMBER.test(stage)) {
      return { error: `stage=${stage} is not a stage number` };
    }
    return { lesson, stage: Number(stage) };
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

export function lessonFragment(script, stage) {
  return `#${new URLSearchParams({ lesson: script, stage: String(stage) })}`;
}

// Why a lesson's script cannot be carried in the address at its last
// stage; empty when it can. The page never cuts a lesson short to fit.
export function lessonTooLong(script, stages = 1) {
  const length = lessonFragment(script, stages).length;
  if (length <= MOST_ADDRESS_CHARACTERS) {
    return "";
  }
  return `the lesson is too long for the page's address: it takes ${length} characters, and the page keeps at most ${MOST_ADDRESS_CHARACTERS}`;
}
