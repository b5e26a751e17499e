"use strict";
// The tour of the report, run from examples/report.script as the
// WebAssembly module holds it. The script marks where each stage starts
// with a comment line "# Stage N: heading", numbered from 1 in order; the
// stage's other comment lines tell its story. The tour reads only comments:
// every other line of a stage is handed to the explorer as it stands. A
// script whose stage lines are missing or out of order, with a command
// before its first stage or a stage without a command, is reported, not
// toured.

const STAGE_LINE = /^# Stage (\d+): (.+)$/;

// The script's lines grouped into stages: for each, its heading, its story
// (the comments after the stage line) and its command lines.
function tourStages(scriptLines) {
  const isComment = (line) => line.trimStart().startsWith("#");
  const stages = [];
  for (const line of scriptLines) {
    const stageLine = STAGE_LINE.exec(line);
    if (stageLine) {
      const number = Number(stageLine[1]);
      if (number !== stages.length + 1) {
        throw new Error(`the report's script numbers a stage ${number} after ${stages.length} stages`);
      }
      stages.push({ heading: `Stage ${number}: ${stageLine[2]}`, story: [], commands: [] });
    } else if (line.trim() === "") {
      continue;
    } else if (stages.length === 0) {
      if (!isComment(line)) {
        throw new Error(`the report's script runs "${line}" before its first stage line`);
      }
    } else if (isComment(line)) {
      stages[stages.length - 1].story.push(line.replace(/^\s*#\s?/, ""));
    } else {
      stages[stages.length - 1].commands.push(line);
    }
  }
  if (stages.length === 0) {
    throw new Error("the report's script has no stage lines");
  }
  const idle = stages.find((stage) => stage.commands.length === 0);
  if (idle) {
    throw new Error(`the report's script has no command in ${idle.heading}`);
  }
  return stages.map((stage) => ({ ...stage, story: stage.story.join(" ") }));
}
