// The session in the page's address, so that a reload or a copied link
// brings the same queue back:
//   #session=push_back+1..5%0Apop_front&at=1   the lines, the first `at` shown
//   #tour=3                                    the report's tour at its third stage
//   #lesson=%23+Stage+1%3A+...&stage=2          a lesson's script, at its second stage
//   ...&score=3of5                             practice's score, kept with
//                                              any of them: 3 predictions
//                                              right of 5 checked
//   ...&mode=practice                          the mode shown, kept with
//                                              any of them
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

// Practice's score, { right, asked }, from its text "3of5"; null when the
// text is not a score.
function readScore(text) {
  const match = /^(0|[1-9][0-9]{0,8})of(0|[1-9][0-9]{0,8})$/.exec(text);
  if (!match || Number(match[1]) > Number(match[2])) {
    return null;
  }
  return { right: Number(match[1]), asked: Number(match[2]) };
}

// What an address's fragment holds: { lines, at }, { tour }, { lesson,
// stage }, each with its score, or { error } when it cannot be read, with
// why. A lesson's stage is its first when the fragment gives none; the
// score is null when the address has none.
export function readAddress(hash) {
  const parameters = new URLSearchParams(hash.replace(/^#/, ""));
  const scoreText = parameters.get("score");
  const score = scoreText === null ? null : readScore(scoreText);
  if (scoreText !== null && score === null) {
    return {
      error: `score=${scoreText} is not a score: it is the predictions right, "of", then those checked, as 3of5, with no more right than checked`,
    };
  }
  const read = readSession(parameters);
  return read.error ? read : { ...read, score };
}

function readSession(parameters) {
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

// The score's part of a fragment, "&score=3of5", or "" for no score.
function scorePart(score) {
  return score ? `&score=${score.right}of${score.asked}` : "";
}

// The fragment for a session of `lines`, the first `shown` of them shown,
// with practice's score when there is one.
export function sessionFragment(lines, shown, score = null) {
  const parameters = new URLSearchParams();
  if (lines.length > 0) {
    parameters.set("session", lines.join("\n"));
  }
  if (shown < lines.length) {
    parameters.set("at", String(shown));
  }
  const text = parameters.toString() + scorePart(score);
  return text === "" ? "" : `#${text.replace(/^&/, "")}`;
}

export function tourFragment(stage, score = null) {
  return `#tour=${stage}${scorePart(score)}`;
}

export function lessonFragment(script, stage, score = null) {
  return `#${new URLSearchParams({ lesson: script, stage: String(stage) })}${scorePart(score)}`;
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

// The page's modes.
export const MODES = ["explore", "practice", "lessons", "takeaway"];

// The mode a fragment that names none opens: the lessons' for a tour or
// a lesson, as such links always have, and exploring otherwise.
export function defaultMode(hash) {
  return /(^#|&)(tour|lesson)=/.test(hash) ? "lessons" : "explore";
}

// The mode an address's fragment names, or its default mode: { mode }, or
// { error } when it names one the page does not have.
export function readMode(hash) {
  const mode = new URLSearchParams(hash.replace(/^#/, "")).get("mode");
  if (mode === null || MODES.includes(mode)) {
    return { mode: mode ?? defaultMode(hash) };
  }
  return { error: `mode=${mode} is not one of the page's modes: ${MODES.join(", ")}` };
}

// A fragment with the mode shown kept in it, unless it is the fragment's
// default mode.
export function withMode(fragment, mode) {
  if (mode === defaultMode(fragment)) {
    return fragment;
  }
  return fragment === "" ? `#mode=${mode}` : `${fragment}&mode=${mode}`;
}

// A fragment without its mode, as the session writes it.
export function withoutMode(hash) {
  return hash
    .replace(/&mode=[^&]*/g, "")
    .replace(/^#mode=[^&]*&?/, "#")
    .replace(/^#$/, "");
}
