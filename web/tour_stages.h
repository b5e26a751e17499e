// The page's tour of a lesson (explore/lesson.h). The report's tour is the
// lesson of examples/report.script, built into the page; any other script
// becomes one when it is opened from a file, pasted, or carried in the
// page's address.
//
// A lesson the page could not tour to its end is refused with one message
// that names its first faulty line: one that makes it no lesson, or a line
// that the page refuses, in the terminal's words ("line 12: pop_front 5:
// the queue holds 3 elements", as `deque-explore` prints it for the same
// script).
#ifndef WEB_TOUR_STAGES_H
#define WEB_TOUR_STAGES_H

#include <string_view>

#include "explore/lesson.h"

namespace explore::page {

// A stage as the page shows it, and the stages of a lesson or why it
// cannot be toured.
using TourStage = LessonStage;
using Tour = Lesson;

// The lesson of a script. Its commands are run on a queue of their own,
// once their work is known to be within the page's budget for a link, so
// that a lesson refused halfway through its stages is refused before it
// starts.
Tour tour_of(std::string_view script);

// The tour of the report's script, built into the page.
Tour report_tour();

}  // namespace explore::page

#endif
