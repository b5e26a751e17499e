"use strict";
// The tour of the driver's fourteen stages, run from examples/report.script
// as the WebAssembly module holds it. The script's commands are split into
// the stages in order: each stage below says how many command lines it
// takes (blank lines and comments are not counted; a stage's comments are
// told with it). A script whose commands do not add up to the stages is
// reported, not toured.

const TOUR_STAGES = [
  { commands: 4, heading: "Stage 1: fill the queue from both ends",
    story: "push_back 0..14, push_front -8..-1, push_back 20..25, push_front -20..-14: 36 elements in five blocks, the front mid-block." },
  { commands: 2, heading: "Stage 2: the initial queue", story: "The listing writes one block per line." },
  { commands: 2, heading: "Stage 3: the first element", story: "front() reads the slot at head_pos in the first block." },
  { commands: 2, heading: "Stage 4: the last element", story: "back() reads the slot at tail_pos in the last block." },
  { commands: 11, heading: "Stage 5: the first ten elements, by position", story: "operator[] walks from the first block for every position." },
  { commands: 11, heading: "Stage 6: the last ten elements, by position", story: "The far end costs a walk over every block before it." },
  { commands: 3, heading: "Stage 7: remove five elements from the front", story: "The first block empties and is released." },
  { commands: 3, heading: "Stage 8: remove one element from the back", story: "The last block held only that element: it is released and tail_pos goes to 9." },
  { commands: 3, heading: "Stage 9: remove 12 more from the front", story: "Another block released at the front." },
  { commands: 3, heading: "Stage 10: remove 12 more from the back", story: "One block left, with free slots at both ends." },
  { commands: 4, heading: "Stage 11: insert and append more", story: "The free slots fill before new blocks open." },
  { commands: 22, heading: "Stage 12: delete all", story: "A pop at each end, nine times, then one more at the front." },
  { commands: 4, heading: "Stage 13: insert and append again", story: "The same elements, pushed in the other order." },
  { commands: 16, heading: "Stage 14: delete all again", story: "A pop at each end, six times, then one more at the back." },
];

// The script's lines grouped into stages: for each, the comment lines before
// and among its commands, and its command lines.
function tourStages(scriptLines) {
  const isCommand = (line) => line.trim() !== "" && !line.trimStart().startsWith("#");
  const commandCount = scriptLines.filter(isCommand).length;
  const expected = TOUR_STAGES.reduce((sum, stage) => sum + stage.commands, 0);
  if (commandCount !== expected) {
    throw new Error(`the report's script holds ${commandCount} commands; the tour's stages take ${expected}`);
  }
  const stages = [];
  let at = 0;
  for (const stage of TOUR_STAGES) {
    const comments = [];
    const commands = [];
    while (commands.length < stage.commands) {
      const line = scriptLines[at];
      at += 1;
      if (isCommand(line)) {
        commands.push(line);
      } else if (line.trim() !== "" && stages.length > 0) {
        comments.push(line.replace(/^\s*#\s?/, ""));
      }
    }
    stages.push({ ...stage, comments, commands });
  }
  return stages;
}
