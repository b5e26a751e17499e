// What the page shows after a line, as plain values: the explorer's answer.
// The page draws these and nothing else; every fact and every line of text
// about the queue is made here, in C++, from the same session as the
// terminal program's. The page's module converts these values to JavaScript
// objects field by field (web/page_module.cpp), and the tests in
// tests/web/ read them natively.
//
// After `pop_front 5` on the report's first queue the answer holds:
//   narration   "released block #5 at the front", "head_pos 5 -> 0, ..."
//   picture     summary "len 31, nblocks 4"; rows: the released block #5
//               (left from the front), then blocks 0 to 3, with head_pos
//               and tail_pos marked under their slots
//   announcement  "released block #5 at the front"
#ifndef WEB_PAGE_ANSWER_H
#define WEB_PAGE_ANSWER_H

#include <optional>
#include <string>
#include <vector>

#include "explore/narration.h"
#include "explore/session.h"
#include "web/page_cost.h"

namespace explore::page {

// One of a block's slots.
struct Slot {
    // Whether it holds an element.
    bool held = false;
    // The element, when it holds one.
    int value = 0;
    // The element's position in the queue, counted from the front, when it
    // holds one: what `locate` takes to find this slot.
    unsigned int position = 0;
};

// What a mark stands for: the first element's slot, the last element's
// slot, or the slot that `locate` found.
inline constexpr char head_mark[] = "head_pos";
inline constexpr char tail_mark[] = "tail_pos";
inline constexpr char located_mark[] = "located";

// A caret under a slot of the row above it, and what it marks:
// "head_pos 5", "position 27", "tail_pos 0". The page draws by `kind`, and
// shows `label` as it stands.
struct Mark {
    unsigned int slot = 0;
    // head_mark, tail_mark or located_mark.
    std::string kind;
    std::string label;
};

// What a row of the picture stands for.
inline constexpr char block_row[] = "block";
inline constexpr char left_out_row[] = "left out";
inline constexpr char released_row[] = "released";

// One row of the picture, top to bottom.
struct Row {
    // block_row, left_out_row or released_row (a block that the line
    // released, drawn as the picture before it drew it).
    std::string kind;
    // "block 3" for a block; the whole line for blocks left out.
    std::string place;
    // The block's name, "#2"; empty for blocks left out.
    std::string name;
    // Whether the line opened this block.
    bool opened = false;
    // For a released block: "front" or "back", the end it left from, or
    // "" when the line released every block at once (clear).
    std::string left_from;
    // The block's slots, first to last; none for blocks left out.
    std::vector<Slot> slots;
    // The marks under the row, in the order drawn.
    std::vector<Mark> marks;
};

struct Picture {
    // "len 36, nblocks 5".
    std::string summary;
    // What stands in place of blocks: "no blocks" for an empty queue,
    // otherwise empty.
    std::string no_blocks;
    std::vector<Row> rows;
    // The picture in words, for a screen reader: the summary, the fields,
    // each block drawn with what it holds, and the blocks left out.
    std::string description;
};

// How operator[] reaches a position, for `locate`.
struct Walk {
    // The working, line by line, as the terminal prints it.
    std::vector<std::string> lines;
    // The rows operator[] steps over, in order: blocks drawn, and each run
    // of blocks left out as the one row that stands for it. As many blocks
    // as the working says are stepped over, none of them the destination.
    std::vector<unsigned int> stepped_over;
    // The row of the block that holds the position.
    unsigned int destination = 0;
};

// One block that the std::deque of the comparison allocated, found from
// the addresses of its elements and the allocator's record of its blocks.
struct StandardBlock {
    // "held" (holds elements), "spare" (allocated, holds none), or
    // "left out" (a run of held blocks not drawn).
    std::string kind;
    // "block 0", ..., "spare block", or for a run left out "blocks 3 to
    // 9,760 left out".
    std::string place;
    // held: the position of its first element.
    unsigned int first_position = 0;
    // held: the elements it holds; left out: the blocks in the run.
    unsigned int count = 0;
    // held: its free slots before its first element and after its last.
    unsigned int free_before = 0;
    unsigned int free_after = 0;
};

// The comparison with std::deque<int> (see comparison.h), after a line or
// a call.
struct Comparison {
    // Whether the comparison is on; when it is off every other field is empty.
    bool on = false;
    // "libstdc++" or "libc++".
    std::string library;
    // The ints of a block, measured.
    unsigned int capacity = 0;
    // "libc++: 1,024 ints a block (4 KiB)".
    std::string capacity_text;
    // "std::deque<int>: len 36, 1 block holding elements, 2 allocated".
    std::string summary;
    // First to last held block, a run left out standing for those between
    // when there are many, then the spare ones.
    std::vector<StandardBlock> blocks;
    // The comparison in words, as the terminal prints it: blocks and bytes
    // of both, what the line (or in a frame, the call) allocated and
    // released, what reaching the located position costs after locate,
    // and what stays valid after a push.
    std::vector<std::string> facts;
    // The whole comparison for a screen reader.
    std::string description;
};

// One call of a line that calls the container more than once, as the
// same call on a line of its own would be answered: `push_back 1..30` is
// the calls `push_back 1` to `push_back 30`, `pop_front 5` five times
// `pop_front`.
struct Frame {
    // The call as a line of its own: "push_back 21", "pop_front".
    std::string call;
    // What the call did to the blocks, a line each.
    std::vector<std::string> narration;
    // The queue after the call.
    Picture picture;
    // What its positions and blocks cost after the call.
    Cost cost;
    // Whether the call changed the blocks (opened or released one) or
    // emptied the queue: the news that a quick play lingers on.
    bool news = false;
    // On the last of a run of calls without news, what the run did, for a
    // quick play that shows only its end: "8 calls filled slots"; empty on
    // every other frame. A run ends at a call with news and where the
    // calls not played begin.
    std::string passed;
    // The comparison after the call, with the facts of this one call.
    Comparison compare;
};

// The calls of a long line that are played, at each of its ends; those
// between them are carried out at once, and counted.
inline constexpr unsigned int frames_at_each_end = 12;

struct Answer {
    // Whether the line held a command: a blank line or a comment does not.
    bool command = false;
    // Why the line was refused, as the terminal words it; empty when it
    // was not. A refused line changes nothing.
    std::string error;
    // What the line did to the blocks, a line each.
    std::vector<std::string> narration;
    // What the command printed, a line each.
    std::vector<std::string> output;
    // For locate: the walk; otherwise no lines and no rows.
    Walk walk;
    // The queue after the line.
    Picture picture;
    // What its positions and blocks cost after the line, the position
    // located marked.
    Cost cost;
    // The line's result in brief, said once to a screen reader.
    std::string announcement;
    // For a line that calls the container more than once and is carried
    // out: its first and last frames_at_each_end calls, in order, the last
    // ending where the line's picture does; otherwise none.
    std::vector<Frame> frames;
    // The calls between the first frames and the last, not played.
    unsigned int calls_skipped = 0;
    // The comparison after the line.
    Comparison compare;
};

// What running a line without an answer tells: whether it held a command,
// and why it was refused (empty when it was not).
struct LineResult {
    bool command = false;
    std::string error;
};

// The page's words and numbers that do not change from line to line.
struct Constants {
    // The terminal's prompt, which the tour's narration puts before each
    // line as a transcript does.
    std::string prompt;
    // Slots in a block.
    unsigned int slots = 0;
};

Constants page_constants();

// What a line did to the blocks (see change_between in page_answer.cpp).
struct BlockChange {
    // The blocks before the line, by their place in the list then, that it
    // released: released_count of them from released_first on.
    unsigned int released_first = 0;
    unsigned int released_count = 0;
    // The blocks after the line, by their place in the list now, that it
    // opened.
    unsigned int opened_first = 0;
    unsigned int opened_count = 0;
    // The end the released blocks left from: "front", "back", or "" for all
    // at once.
    std::string left_from;
};

// The slot that locate found, and its position in the queue.
struct Located {
    unsigned int block = 0;
    unsigned int slot = 0;
    unsigned int position = 0;
};

// The explorer's session as the page sees it: each line carried out as
// the terminal program would carry it out, answered with what to show.
class PageExplorer {
    // Told after every change what it did, as at a terminal of unknown
    // width: its lines are not broken.
    ExploreSession session_;
    // The block rows the last picture drew and their places in the list,
    // so that a block the next line releases is drawn as it leaves.
    std::vector<Row> drawn_;
    std::vector<unsigned int> drawn_places_;

    // The rows of the blocks that `change` released, as the last picture
    // drew them: those that left from the back, or the others.
    [[nodiscard]] std::vector<Row> leaving_rows(const BlockChange& change, bool at_back) const;
    // Appends the rows of the queue as it now is: the blocks drawn, with the
    // line for each run of blocks left out, and the walk to `located`.
    void add_queue_rows(const BlockChange& change, const std::optional<Located>& located, std::vector<Row>& rows,
                        Walk& walk);
    // The picture of the queue after a line that made `change`; with
    // `located`, that block is drawn wherever it is, its slot is marked,
    // and `walk` gets the rows operator[] steps over and its destination.
    Picture picture(const BlockChange& change, const std::optional<Located>& located, Walk& walk);
    // The frames of `command`, each call carried out on a copy of this
    // explorer in turn, into `answer`; none when the command calls the
    // container once, or a call of it is refused.
    void play(const Command& command, Answer& answer) const;

public:
    PageExplorer();

    // Carries out one line, and answers with what the page shows of it.
    Answer run(const std::string& line);

    // Carries out one line as run() does, without making the answer: for
    // the lines of a session run again, whose answers are not shown. The
    // next answer draws no block as released by this line.
    LineResult run_quietly(const std::string& line);

    // Becomes a copy of `other`, to come back to later; false, and no
    // change, when there is no memory for it.
    bool copy_from(const PageExplorer& other);

    [[nodiscard]] const Deque& queue() const { return session_.queue(); }
    // The elements the queue holds.
    [[nodiscard]] unsigned int size() const { return session_.queue().size(); }
};

}  // namespace explore::page

#endif
