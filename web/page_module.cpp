// The page's module: the answers of web/page_answer.h, with what positions
// and blocks cost (web/page_cost.h), the random examples of
// web/page_example.h, the practice of web/page_practice.h and the lessons
// of web/tour_stages.h, handed to JavaScript. Nothing here makes or changes
// a value; each struct crosses field by field, each vector as a vector.
#include <emscripten/bind.h>

#include <cstdint>
#include <string>
#include <vector>

#include "web/page_answer.h"
#include "web/page_cost.h"
#include "web/page_example.h"
#include "web/page_practice.h"
#include "web/page_work.h"
#include "web/tour_stages.h"

using namespace emscripten;
using namespace explore::page;

// Each registration below runs as the module loads, before JavaScript can call anything here.
EMSCRIPTEN_BINDINGS(deque_explore_page) {
    // Each register_vector gives JavaScript a class of that name wrapping std::vector of the
    // element, with size, get, set and push_back. The structs' vector fields cross as these
    // classes.
    register_vector<std::string>("Lines");
    register_vector<unsigned int>("Numbers");
    register_vector<Slot>("Slots");
    register_vector<Mark>("Marks");
    register_vector<Row>("Rows");
    register_vector<Frame>("Frames");
    register_vector<TourStage>("TourStages");
    register_vector<CostRun>("CostRuns");
    register_vector<StandardBlock>("StandardBlocks");

    // A value_object crosses as a plain JavaScript object, copied field by field, so changing it
    // in JavaScript never reaches C++. Only the fields listed here appear, under the quoted names
    // the page reads, so renaming a member means changing its pointer and keeping the string.
    value_object<Slot>("Slot")
        .field("held", &Slot::held)
        .field("value", &Slot::value)
        .field("position", &Slot::position);
    value_object<Mark>("Mark").field("slot", &Mark::slot).field("kind", &Mark::kind).field("label", &Mark::label);
    // slots and marks cross as the Slots and Marks classes registered above, not as JavaScript
    // arrays.
    value_object<Row>("Row")
        .field("kind", &Row::kind)
        .field("place", &Row::place)
        .field("name", &Row::name)
        .field("opened", &Row::opened)
        .field("left_from", &Row::left_from)
        .field("slots", &Row::slots)
        .field("marks", &Row::marks);
    // rows crosses as a Rows vector, and each of its rows converts through the Row entry.
    value_object<Picture>("Picture")
        .field("summary", &Picture::summary)
        .field("no_blocks", &Picture::no_blocks)
        .field("rows", &Picture::rows)
        .field("description", &Picture::description);
    value_object<Walk>("Walk")
        .field("lines", &Walk::lines)
        .field("stepped_over", &Walk::stepped_over)
        .field("destination", &Walk::destination);
    // A StandardBlock is the element type of the StandardBlocks vector registered above.
    value_object<StandardBlock>("StandardBlock")
        .field("kind", &StandardBlock::kind)
        .field("place", &StandardBlock::place)
        .field("first_position", &StandardBlock::first_position)
        .field("count", &StandardBlock::count)
        .field("free_before", &StandardBlock::free_before)
        .field("free_after", &StandardBlock::free_after);
    value_object<Comparison>("Comparison")
        .field("on", &Comparison::on)
        .field("library", &Comparison::library)
        .field("capacity", &Comparison::capacity)
        .field("capacity_text", &Comparison::capacity_text)
        .field("summary", &Comparison::summary)
        .field("blocks", &Comparison::blocks)
        .field("facts", &Comparison::facts)
        .field("description", &Comparison::description);
    // picture, cost and compare nest whole value objects, so each frame copies its own picture and
    // cost.
    value_object<Frame>("Frame")
        .field("call", &Frame::call)
        .field("narration", &Frame::narration)
        .field("picture", &Frame::picture)
        .field("cost", &Frame::cost)
        .field("news", &Frame::news)
        .field("passed", &Frame::passed)
        .field("compare", &Frame::compare);
    // frames crosses as a Frames vector, and each of its frames converts as above.
    value_object<Answer>("Answer")
        .field("command", &Answer::command)
        .field("error", &Answer::error)
        .field("narration", &Answer::narration)
        .field("output", &Answer::output)
        .field("walk", &Answer::walk)
        .field("picture", &Answer::picture)
        .field("cost", &Answer::cost)
        .field("announcement", &Answer::announcement)
        .field("frames", &Answer::frames)
        .field("calls_skipped", &Answer::calls_skipped)
        .field("compare", &Answer::compare);
    // These are the same fields as web/page_cost.h, under the same names.
    value_object<CostRun>("CostRun")
        .field("first_block", &CostRun::first_block)
        .field("last_block", &CostRun::last_block)
        .field("first_position", &CostRun::first_position)
        .field("last_position", &CostRun::last_position)
        .field("first_steps", &CostRun::first_steps)
        .field("last_steps", &CostRun::last_steps)
        .field("positions", &CostRun::positions)
        .field("blocks", &CostRun::blocks)
        .field("steps", &CostRun::steps);
    // runs crosses as a CostRuns vector. The other fields are numbers, booleans and strings.
    value_object<Cost>("Cost")
        .field("runs", &Cost::runs)
        .field("most_steps", &Cost::most_steps)
        .field("summarised", &Cost::summarised)
        .field("located", &Cost::located)
        .field("located_position", &Cost::located_position)
        .field("located_steps", &Cost::located_steps)
        .field("located_text", &Cost::located_text)
        .field("slots_allocated", &Cost::slots_allocated)
        .field("slots_held", &Cost::slots_held)
        .field("free_at_front", &Cost::free_at_front)
        .field("free_at_back", &Cost::free_at_back)
        .field("memory", &Cost::memory)
        .field("description", &Cost::description);
    value_object<Example>("Example").field("purpose", &Example::purpose).field("lines", &Example::lines);
    // Constants crosses as a plain object.
    value_object<Constants>("Constants").field("prompt", &Constants::prompt).field("slots", &Constants::slots);
    value_object<TourStage>("TourStage")
        .field("title", &TourStage::title)
        .field("story", &TourStage::story)
        .field("commands", &TourStage::commands);
    // stages crosses as a TourStages vector.
    value_object<Tour>("Tour").field("stages", &Tour::stages).field("error", &Tour::error);

    value_object<LineResult>("LineResult").field("command", &LineResult::command).field("error", &LineResult::error);
    // PageExplorer is bound with class_, so JavaScript holds a handle to the one C++ object that
    // its constructor made, not a copy. The queue persists across run calls, and the handle must
    // be deleted from JavaScript to free it. Method names are camelCased for JavaScript.
    class_<PageExplorer>("PageExplorer")
        .constructor<>()
        .function("run", &PageExplorer::run)
        .function("runQuietly", &PageExplorer::run_quietly)
        .function("copyFrom", &PageExplorer::copy_from)
        .function("size", &PageExplorer::size);
    // CheckpointPlacement is also a handle, so its state lasts between calls to dueAfter and
    // restart.
    class_<CheckpointPlacement>("CheckpointPlacement")
        .constructor<>()
        .function("dueAfter", &CheckpointPlacement::due_after)
        .function("restart", &CheckpointPlacement::restart);
    function("pageConstants", &page_constants);
    function("reportTour", &report_tour);
    // The lambda fixes a single signature taking only the script, which is what JavaScript calls.
    function("tourOf", optional_override([](const std::string& script) { return tour_of(script); }));
    function("linkRefusal", &link_refusal);
    // example_for is overloaded, so select_overload picks the PageExplorer one. The Deque overload
    // stays reachable only from C++.
    function("exampleFor", select_overload<Example(const PageExplorer&, std::uint32_t)>(&example_for));

    // Practice: an exercise from the queue, and a prediction checked on a copy.
    register_vector<Part>("Parts");
    // An Exercise crosses as a plain object, like the answers.
    value_object<Exercise>("Exercise")
        .field("kind", &Exercise::kind)
        .field("command", &Exercise::command)
        .field("question", &Exercise::question);
    // A Prediction is filled in JavaScript and converted to C++ when checkPrediction is called, so
    // every field listed here has to be present.
    value_object<Prediction>("Prediction")
        .field("opened", &Prediction::opened)
        .field("released", &Prediction::released)
        .field("head_pos", &Prediction::head_pos)
        .field("tail_pos", &Prediction::tail_pos)
        .field("block", &Prediction::block)
        .field("slot", &Prediction::slot);
    // A Part is the element type of the Parts vector in a Verdict.
    value_object<Part>("Part")
        .field("name", &Part::name)
        .field("predicted", &Part::predicted)
        .field("real", &Part::real)
        .field("right", &Part::right);
    // parts crosses as a Parts vector.
    value_object<Verdict>("Verdict")
        .field("error", &Verdict::error)
        .field("command", &Verdict::command)
        .field("parts", &Verdict::parts)
        .field("right", &Verdict::right)
        .field("explanation", &Verdict::explanation)
        .field("summary", &Verdict::summary);
    // The explorer arrives as the PageExplorer handle from JavaScript, passed by reference rather
    // than copied. last_checked comes as a JavaScript string.
    function("makeExercise",
             optional_override([](const PageExplorer& explorer, std::uint32_t seed, const std::string& last_checked) {
                 return make_exercise(explorer, seed, last_checked);
             }));
    // This is bound directly, with no lambda around it.
    function("checkPrediction", &check_prediction);
}
