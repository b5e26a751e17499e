// The session in the page's address, so that a reload or a copied link
// brings the same queue back:
//   #session=push_back+1..5%0Apop_front&at=1   the lines, the first `at` shown
//   #tour=3                                    the tour at its third stage
//   ...&score=3of5                             practice's score kept with
//                                              either: 3 predictions right
//                                              of 5 checked
// A fragment that holds neither is an empty session.

// The longest fragment the page writes: browsers keep addresses of about
// 2 MB, and one cut short would lose lines without a word.
export const MOST_ADDRESS_CHARACTERS = 2_000_000;

// Lines end at a line feed, a carriage return and line feed, or a lone
// carriage return.
export function splitLines(text) {
  return text.split(/\r\n|\r|\n/);
}

// Practice's score, { right, asked }, from its text "3of5"; null when the
// text is not a score.
function readScore(text) {
  const match = /^(0|[1-9][0-9]{0,8})of(0|[1-9][0-9]{0,8})$/.exec(text);
  if (!match || Number(match[1]) > Number(match[2])) {
    return null;
  }
  return { right: Number(match[1]), asked: Number(match[2]) };
}

// What an address's fragment holds: { lines, at, score }, { tour, score },
// or { error } when it cannot be read, with why. The score is null when the
// address has none.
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
