// What a change did to the queue's blocks, told before the picture, and the
// names that let a reader follow a block across changes. The story is read
// from the queue's fields before and after, as its block views give them,
// never from inside the container: blocks come and go only at the ends, so
// the number of blocks and the end a command works at tell which blocks
// went or came. After `pop_front 5` on the report's first queue:
//
//   released block #5 at the front
//   head_pos 5 -> 0, tail_pos 0 -> 0, len 36 -> 31, nblocks 5 -> 4
//
// A change within the end blocks says so ("no block opened or released"),
// a change that empties the queue says that head_pos 0 and tail_pos 9 are
// those of a new queue, and a command that could have changed the queue and
// did not (pop_back 0, clear on an empty queue) says that nothing changed.
//
// A block is named #n when it is the n-th block opened in the session. The
// count goes on across `clear` and across a queue emptied by pops, so that
// a name never stands for two blocks in one session.
#ifndef EXPLORE_NARRATION_H
#define EXPLORE_NARRATION_H

#include <string>
#include <vector>

#include "deque.h"
#include "explore/fields.h"

namespace explore {

// A block's name: n for the n-th block opened in the session.
using BlockName = unsigned long long;

// Lines that the narration of a change takes at most, at the narrowest
// window the picture fits: an event and the fields, two lines each. The
// line said of an emptied queue comes only above the two lines of an empty
// queue's picture.
inline constexpr unsigned int most_narration_lines = 4;

// The end a command works at, which says where blocks went when none of
// the blocks before it is left; `all` for clear, which empties the whole
// queue at once.
enum class Side { front, back, all };

class BlockNames {
    // The names of the blocks as last followed, first to last.
    std::vector<BlockName> names_;
    // The queue's fields as last followed.
    unsigned int len_ = 0;
    QueueFields fields_ = new_queue_fields;
    // How many blocks have been opened so far.
    BlockName opened_ = 0;

public:
    // Follows the queue from the layout last followed (at first, that of an
    // empty queue) to the layout it has now: names the blocks opened
    // meanwhile and says what happened, a line for each end where blocks
    // were opened or released (or one that says none was), then a line with
    // head_pos, tail_pos, len and nblocks before and after, and when the
    // queue is now empty a line that says whose values those are. A command
    // opens or releases blocks, never both, at the end it works at (clear
    // at both), so the blocks kept are the others. The queue is not walked:
    // the cost is that of the blocks named or let go.
    // Lines are broken between words to fit `width` columns, unless it is 0.
    std::string follow(const Deque& queue, Side side, unsigned int width);

    // Each block's name, first block first, as last followed.
    [[nodiscard]] const std::vector<BlockName>& names() const { return names_; }
};

// What is said of a command that could have changed the queue and did not:
// "nothing changed: " and why, broken as follow() breaks its lines.
std::string nothing_changed(const std::string& why, unsigned int width);

}  // namespace explore
#endif
