// How a line's calls are played at each speed: which frames are held on
// the screen, in order, and for how long. The explorer marks the frames
// whose call changed the blocks (news) and the last frame of each run of
// calls that did not, with what the run did ("8 calls filled slots");
// the slow speed holds every frame, the others only those, so that a
// quick play lingers on what changed and passes over the rest. Nothing
// about the queue is worked out here.

// For each speed: whether every frame is held, how long a frame with news
// and any other frame are held, in milliseconds, and the most a whole
// play may take, the holds shortened alike to fit it.
const PACES = {
  slow: { every: true, news: 1100, quiet: 450, most: Infinity },
  normal: { every: false, news: 800, quiet: 300, most: 2800 },
  fast: { every: false, news: 350, quiet: 120, most: 1200 },
};

export const SPEEDS = Object.keys(PACES);
export const DEFAULT_SPEED = "normal";

// The frames that a play of `frames` at `speed` holds, in order, each as
// { frame, ms }: the frame's index and how long it stays. The line's end
// follows the last.
export function pace(frames, speed) {
  const { every, news, quiet, most } = PACES[speed] ?? PACES[DEFAULT_SPEED];
  const held = [];
  frames.forEach((frame, index) => {
    if (every || frame.news || frame.passed !== "") {
      held.push({ frame: index, ms: frame.news ? news : quiet });
    }
  });
  const total = held.reduce((sum, stop) => sum + stop.ms, 0);
  const scale = total > most ? most / total : 1;
  return held.map((stop) => ({ frame: stop.frame, ms: Math.floor(stop.ms * scale) }));
}
