// Practice: exercises made from the queue shown, each one the queue can
// carry out, chosen by a seed alike on every machine; and predictions
// checked against what the line really does, run on a copy of the session,
// with the terminal's narration or locate arithmetic to explain it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "explore/command.h"
#include "explore/fields.h"
#include "explore/locate.h"
#include "explore/session.h"
#include "tests/web/page_test_support.h"
#include "web/page_answer.h"
#include "web/page_practice.h"

using namespace explore;
using namespace explore::page;
using page_test::explorer_after;
using page_test::first_queue_lines;

namespace {

// The report's first queue: 36 elements in five blocks, head_pos 5.
const std::vector<std::string> first_queue = first_queue_lines();

// The terminal's session after `lines`, told what every change does.
ExploreSession terminal_after(const std::vector<std::string>& lines) {
    // Session lines run directly as parsed commands; each line is assumed to parse, since the
    // command is taken without a check.
    SessionSettings settings;
    settings.picture_after_change = true;
    ExploreSession session(settings);
    std::ostringstream ignored;
    for (const std::string& line : lines) {
        // Output is thrown away; only a refusal fails the test, under the line's text.
        EXPECT_FALSE(session.run(*parse_line(line).command, ignored).error) << line;
    }
    // The session is returned by value, so each test works on its own.
    return session;
}

// Splits on newlines; a last line without a newline is kept, and empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first word of a line.
std::string word_of(const std::string& line) { return line.substr(0, line.find(' ')); }

std::vector<std::string> parts_told(const Verdict& verdict) {
    // Sized to the parts first, so transform can write into it in place.
    std::vector<std::string> told(verdict.parts.size());
    std::transform(verdict.parts.begin(), verdict.parts.end(), told.begin(), [](const Part& part) {
        // Gives, for instance, "block: 2 / 3 wrong": the name, the prediction, the real value and
        // the verdict.
        return part.name + ": " + part.predicted + " / " + part.real + (part.right ? " right" : " wrong");
    });
    return told;
}

}  // namespace

TEST(PracticeExercise, TheSameSeedAndQueueGiveTheSameExercise) {
    const PageExplorer explorer = explorer_after(first_queue);
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        const Exercise one = make_exercise(explorer, seed);
        const Exercise again = make_exercise(explorer, seed);
        // Both the command and the question asking it have to repeat.
        EXPECT_EQ(one.command, again.command) << seed;
        EXPECT_EQ(one.question, again.question) << seed;
    }
}

// std::mt19937 gives the same numbers everywhere, and the choice is made
// from them alone: the page's module (libc++) asks what this build
// (libstdc++) asks.
TEST(PracticeExercise, ASeedChoosesTheSameExerciseOnEveryMachine) {
    // Seeds 1 to 6 are pinned to the exact commands, so any change in how a seed draws shows up
    // here.
    const PageExplorer explorer = explorer_after(first_queue);
    std::vector<std::string> commands;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        commands.push_back(make_exercise(explorer, seed).command);
    }
    EXPECT_EQ(
        commands,
        (std::vector<std::string>{
            "locate 23", "locate 15", "push_front 74..82", "push_front 86..92", "push_back 89..95", "pop_front 2"}));
}

// After a locate is checked the queue is as it was, and the next seed may
// draw the same line: the exercise is then drawn again, for every queue
// and seed, the smallest queues among them.
TEST(PracticeExercise, TheLineJustCheckedIsNeverAskedAgain) {
    // The empty queue and the queue of one are the ones most likely to draw the same line twice.
    const std::vector<std::vector<std::string>> queues = {{}, {"push_back 7"}, {"push_front 1..3"}, first_queue};
    for (const std::vector<std::string>& lines : queues) {
        const PageExplorer explorer = explorer_after(lines);
        unsigned int redrawn = 0;
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            const std::string first = make_exercise(explorer, seed).command;
            // The third argument names the line just checked, which the exercise must not ask
            // again.
            const Exercise next = make_exercise(explorer, seed, first);
            EXPECT_NE(next.command, first) << "seed " << seed;
            // The redrawn line must still be the one the question asks about.
            EXPECT_NE(next.question.find(next.command), std::string::npos) << next.question;
            // A line other than the one checked is asked as the seed asks it.
            const std::string other = make_exercise(explorer, seed + 1).command;
            // Naming the checked line changes the draw only when it would otherwise repeat; those
            // seeds are counted as redrawn.
            if (other != first) {
                EXPECT_EQ(make_exercise(explorer, seed + 1, first).command, other) << "seed " << seed;
            } else {
                ++redrawn;
            }
        }
        // On a queue of one element a redraw must actually happen, or the redraw would go
        // untested.
        if (explorer.size() == 1) {
            // locate 0 is a quarter of the choices on a queue of one.
            EXPECT_GT(redrawn, 0U) << "the table reaches a redraw";
        }
    }
}

TEST(PracticeExercise, SeedsReachEveryKindOfLine) {
    const PageExplorer explorer = explorer_after(first_queue);
    std::set<std::string> words;
    std::set<unsigned int> positions;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const Exercise exercise = make_exercise(explorer, seed);
        words.insert(word_of(exercise.command));
        if (exercise.kind == locate_exercise) {
            // A locate's number is the position it asks about.
            positions.insert(static_cast<unsigned int>(parse_line(exercise.command).command->number));
        }
    }
    // Over 200 seeds the first queue must draw each of the five commands.
    EXPECT_EQ(words, (std::set<std::string>{"locate", "pop_back", "pop_front", "push_back", "push_front"}));
    // Positions all over the queue, the first and the last among them.
    EXPECT_GT(positions.size(), 20U);
    // The first queue holds 36 elements, so 0 and 35 are its ends.
    EXPECT_EQ(*positions.begin(), 0U);
    EXPECT_EQ(*positions.rbegin(), 35U);
}

TEST(PracticeExercise, EveryExerciseCanBeCarriedOut) {
    const std::vector<std::vector<std::string>> queues = {
        {}, {"push_back 7"}, {"push_front 1..3"}, first_queue, {"push_back 1..10", "pop_front 10"}};
    for (const std::vector<std::string>& lines : queues) {
        const PageExplorer explorer = explorer_after(lines);
        for (std::uint32_t seed = 0; seed < 100; ++seed) {
            const Exercise exercise = make_exercise(explorer, seed);
            const ParsedLine parsed = parse_line(exercise.command);
            ASSERT_TRUE(parsed.command.has_value()) << exercise.command;
            const Command& command = *parsed.command;
            // An exercise's kind follows from its command: locate alone is a locate exercise,
            // every other command a change.
            EXPECT_EQ(exercise.kind, command.name == CommandName::locate ? locate_exercise : change_exercise);
            if (command.name == CommandName::locate) {
                // A locate asks only about a position that exists.
                EXPECT_LT(command.number, explorer.size()) << exercise.command;
            }
            if (command.name == CommandName::pop_front || command.name == CommandName::pop_back) {
                // Pops never ask for more elements than the queue holds, nor more calls than
                // most_exercise_calls.
                EXPECT_LE(command.number, explorer.size()) << exercise.command;
                EXPECT_LE(command.number, most_exercise_calls) << exercise.command;
            }
            EXPECT_NE(exercise.question.find(exercise.command), std::string::npos) << exercise.question;
            // The exercise runs on a copy, so the next seed draws from the same queue.
            PageExplorer copy;
            ASSERT_TRUE(copy.copy_from(explorer));
            EXPECT_EQ(copy.run(exercise.command).error, "") << exercise.command;
        }
    }
}

TEST(PracticeExercise, AnEmptyQueueIsAskedAboutPushesAlone) {
    // With nothing to locate or pop, only pushes remain.
    const PageExplorer explorer;
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        const std::string word = word_of(make_exercise(explorer, seed).command);
        EXPECT_TRUE(word == "push_back" || word == "push_front") << word;
    }
}

TEST(PracticeExercise, AQueueAtTheLimitIsNotAskedAboutPushes) {
    PageExplorer explorer;
    // Filled to default_size_limit, so a push would be refused.
    ASSERT_EQ(explorer.run_quietly("push_back 1.." + std::to_string(default_size_limit)).error, "");
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        const std::string word = word_of(make_exercise(explorer, seed).command);
        EXPECT_TRUE(word == "locate" || word == "pop_back" || word == "pop_front") << word;
    }
}

TEST(PracticeCheck, ARightLocateAgreesWithTheLocateArithmetic) {
    const PageExplorer explorer = explorer_after(first_queue);
    // The fields are blocks opened, blocks released, head_pos, tail_pos, block and slot; a locate
    // is judged on the last two only. Position 27 lies 5 + 27 = 32 slots in: block 3, slot 2.
    const Verdict verdict = check_prediction(explorer, "locate 27", Prediction{0, 0, 0, 0, 3, 2});
    EXPECT_EQ(verdict.error, "");
    EXPECT_TRUE(verdict.right);
    EXPECT_EQ(parts_told(verdict), (std::vector<std::string>{"block: 3 / 3 right", "slot: 2 / 2 right"}));
    // The explanation is locate's own arithmetic, split into lines.
    EXPECT_EQ(verdict.explanation, lines_of(locate_text(explorer.queue(), 27)));
    EXPECT_EQ(verdict.explanation.back(), "position 27 holds 12: block 3, slot 2");
    EXPECT_EQ(verdict.summary, "Right: position 27 is in block 3, slot 2.");
}

TEST(PracticeCheck, AWrongLocateShowsWhichPartIsWrong) {
    const PageExplorer explorer = explorer_after(first_queue);
    const Verdict verdict = check_prediction(explorer, "locate 27", Prediction{0, 0, 0, 0, 2, 2});
    EXPECT_FALSE(verdict.right);
    // Only the block part is wrong, and the summary gives the real block and slot all the same.
    EXPECT_EQ(parts_told(verdict), (std::vector<std::string>{"block: 2 / 3 wrong", "slot: 2 / 2 right"}));
    EXPECT_EQ(verdict.summary, "Not quite: position 27 is in block 3, slot 2.");
}

// Every position of a queue, checked against the block and slot that
// locate computes, and against the element there.
TEST(PracticeCheck, LocateAnswersMatchTheContainerAtEveryPosition) {
    const PageExplorer explorer = explorer_after(first_queue);
    for (unsigned int position = 0; position < explorer.size(); ++position) {
        const Location location = locate(explorer.queue(), position);
        // Predicting what locate computes has to be judged right at each of the 36 positions.
        const Verdict verdict = check_prediction(explorer,
                                                 "locate " + std::to_string(position),
                                                 Prediction{0, 0, 0, 0, location.block_no, location.pos_in_block});
        EXPECT_TRUE(verdict.right) << position;
        // The element is read through the queue's operator[], not through the verdict.
        const std::string held = std::to_string(explorer.queue()[static_cast<int>(position)]);
        EXPECT_EQ(verdict.explanation.back(),
                  "position " + std::to_string(position) + " holds " + held + ": block " +
                      std::to_string(location.block_no) + ", slot " + std::to_string(location.pos_in_block));
    }
}

TEST(PracticeCheck, APopIsCheckedAgainstWhatTheTerminalTells) {
    const PageExplorer explorer = explorer_after(first_queue);
    std::vector<std::string> lines = first_queue;
    lines.emplace_back("pop_front 5");
    // The terminal runs the same pop on its own copy of the first queue, to give the fields and
    // narration to compare with.
    ExploreSession terminal = terminal_after(first_queue);
    std::ostringstream printed;
    const Outcome outcome = terminal.run(*parse_line("pop_front 5").command, printed);
    const QueueFields after = fields_of(terminal.queue());
    // The first block held 5 elements, so popping 5 releases it and the next block starts at slot
    // 0: four blocks remain.
    EXPECT_EQ(after.head_pos, 0U);
    EXPECT_EQ(after.nblocks, 4U);

    // No block opened, one released, head_pos 0 and tail_pos 0 after.
    const Verdict right = check_prediction(explorer, "pop_front 5", Prediction{0, 1, 0, 0, 0, 0});
    EXPECT_EQ(right.error, "");
    EXPECT_TRUE(right.right);
    EXPECT_EQ(right.explanation, lines_of(outcome.narration));
    EXPECT_EQ(right.explanation.front(), "released block #5 at the front");
    EXPECT_EQ(right.summary, "Right: pop_front 5 releases 1 block; head_pos 0 and tail_pos 0 after it.");

    const Verdict wrong = check_prediction(explorer, "pop_front 5", Prediction{0, 0, 5, 0, 0, 0});
    EXPECT_FALSE(wrong.right);
    // A pop is judged on four parts, the counts and the two positions after; block and slot are
    // not asked.
    EXPECT_EQ(parts_told(wrong),
              (std::vector<std::string>{"blocks opened: 0 / 0 right",
                                        "blocks released: 0 / 1 wrong",
                                        "head_pos after: 5 / 0 wrong",
                                        "tail_pos after: 0 / 0 right"}));
    EXPECT_EQ(wrong.summary, "Not quite: pop_front 5 releases 1 block; head_pos 0 and tail_pos 0 after it.");
}

TEST(PracticeCheck, APushIsCheckedAgainstTheFieldsAfterIt) {
    // Pushes of one and of twelve, at each end, each tried on an empty queue and on the first
    // queue.
    for (const std::string push : {"push_front 4", "push_back 4", "push_back 1..12", "push_front 40..51"}) {
        for (const std::vector<std::string>& lines : {std::vector<std::string>{}, first_queue}) {
            const PageExplorer explorer = explorer_after(lines);
            ExploreSession terminal = terminal_after(lines);
            const QueueFields before = fields_of(terminal.queue());
            std::ostringstream printed;
            const Outcome outcome = terminal.run(*parse_line(push).command, printed);
            const QueueFields after = fields_of(terminal.queue());
            const Verdict verdict = check_prediction(
                explorer, push, Prediction{after.nblocks - before.nblocks, 0, after.head_pos, after.tail_pos, 0, 0});
            EXPECT_TRUE(verdict.right) << push;
            EXPECT_EQ(verdict.explanation, lines_of(outcome.narration)) << push;
        }
    }
    // An empty queue's push_front opens one block and puts the element in slot 9, so head_pos and
    // tail_pos both read 9.
    const Verdict opened = check_prediction(PageExplorer(), "push_front 4", Prediction{1, 0, 9, 9, 0, 0});
    EXPECT_EQ(opened.summary, "Right: push_front 4 opens 1 block; head_pos 9 and tail_pos 9 after it.");
}

TEST(PracticeCheck, TheSessionIsLeftAsItWas) {
    PageExplorer explorer = explorer_after(first_queue);
    // An empty line returns the current picture, used to compare the queue before and after the
    // check.
    const Answer before = explorer.run("");
    // An all-zero prediction is enough: only whether the session changes is checked here.
    const Verdict verdict = check_prediction(explorer, "pop_back 20", Prediction{});
    EXPECT_EQ(verdict.error, "");
    // pop_back 20 ran on a copy, so all 36 elements are still there.
    EXPECT_EQ(explorer.size(), 36U);
    EXPECT_EQ(explorer.run("").picture.description, before.picture.description);
}

TEST(PracticeCheck, ALineThatCannotRunIsToldNotChecked) {
    const PageExplorer explorer = explorer_after(first_queue);
    // Positions run from 0 to 35, so 36 is past the end; no part is judged and the verdict is not
    // right.
    const Verdict past_end = check_prediction(explorer, "locate 36", Prediction{});
    EXPECT_NE(past_end.error, "");
    EXPECT_TRUE(past_end.parts.empty());
    EXPECT_FALSE(past_end.right);
    // An empty queue cannot pop 7.
    EXPECT_NE(check_prediction(PageExplorer(), "pop_front 7", Prediction{}).error, "");
    EXPECT_EQ(check_prediction(explorer, "clear", Prediction{}).error,
              "clear: not a line that an exercise asks about (locate, a push or a pop)");
    // An empty line has no command to check, so it is refused.
    EXPECT_NE(check_prediction(explorer, "", Prediction{}).error, "");
}
