// Replays the explorer fuzzer's corpus, and the report script, through the
// same check the fuzzer makes, so that every build checks the scripts the
// fuzzer keeps.
#include <gtest/gtest.h>

#include "explore_process.h"
#include "explore_script_check.h"

namespace {

// The report script, then the corpus.
std::vector<std::string> corpus_files() {
    std::vector<std::string> paths{DEQUE_REPORT_SCRIPT_PATH};
    const std::vector<std::string> corpus = files_in(DEQUE_EXPLORE_CORPUS_PATH);
    paths.insert(paths.end(), corpus.begin(), corpus.end());
    return paths;
}

TEST(ExploreFuzzCorpus, EveryScriptMatchesTheModel) {
    const std::vector<std::string> paths = corpus_files();
    ASSERT_GT(paths.size(), 1U) << "no corpus in " << DEQUE_EXPLORE_CORPUS_PATH;
    for (const std::string& path : paths) {
        EXPECT_EQ(first_script_mismatch(read_file(path)), "") << path;
    }
}

TEST(ExploreFuzzCorpus, EveryScriptWatchedOnANarrowTerminalKeepsItsBlockLinesWithinTheWidth) {
    PictureStyle terminal;
    terminal.width = fitting_width;
    terminal.height = 24;
    for (const std::string& path : corpus_files()) {
        EXPECT_EQ(first_watch_fault(read_file(path), terminal), "") << path;
    }
}

}  // namespace
