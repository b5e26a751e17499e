// The history file on its own: how much of it is kept, and what a failed
// write leaves behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "explore/command.h"
#include "terminal/history.h"
#include "tests/support/process.h"

namespace {

using namespace explore;
using deque_test::ScratchFolder;

std::vector<std::string> numbered_lines(std::size_t first, std::size_t last) {
    std::vector<std::string> lines;
    for (std::size_t number = first; number <= last; ++number) {
        lines.push_back("push_back " + std::to_string(number));
    }
    return lines;
}

TEST(HistoryFile, KeepsOnlyTheLatestLines) {
    const ScratchFolder folder;
    const std::string path = folder.path() + "/state/deque-explore/history";
    write_history(path, numbered_lines(1, recalled_lines + 5));
    EXPECT_EQ(read_history(path), numbered_lines(6, recalled_lines + 5));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(HistoryFile, ReadsTheLatestLinesOfALongerFileAndNoLineThatCouldNotBeTyped) {
    const ScratchFolder folder;
    const std::string path = folder.path() + "/history";
    {
        std::ofstream file(path);
        file << std::string(max_line_length + 1, '1') << "\n\n";
        for (const std::string& line : numbered_lines(1, recalled_lines + 1)) {
            file << line << '\n';
        }
        file << std::string(max_line_length + 1, '1') << '\n';
    }
    EXPECT_EQ(read_history(path), numbered_lines(2, recalled_lines + 1));
}

TEST(HistoryFile, IsNoneBeforeItIsFirstWritten) {
    const ScratchFolder folder;
    EXPECT_TRUE(read_history(folder.path() + "/missing/history").empty());
}

TEST(HistoryFile, ThatCannotBeReplacedStaysAsItWasWithNothingLeftBeside) {
    const ScratchFolder folder;
    // A folder that holds a file cannot be replaced by a file.
    const std::string path = folder.path() + "/history";
    std::filesystem::create_directory(path);
    std::ofstream(path + "/kept") << "kept\n";
    EXPECT_THROW(write_history(path, {"size"}), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Only the folder: the file written to take its place is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);
    EXPECT_THROW(read_history(path), std::system_error);
}

TEST(HistoryFile, LinkedToElsewhereIsWrittenThereAndStaysALink) {
    const ScratchFolder folder;
    const std::string kept = folder.path() + "/kept";
    const std::string link = folder.path() + "/history";
    std::filesystem::create_symlink(kept, link);
    write_history(link, {"size"});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_history(kept), std::vector<std::string>{"size"});
}

// A relative link's target is read from the link's folder, as the system
// reads it, wherever the program runs: not from the working folder, where
// the target's folder does not exist.
TEST(HistoryFile, LinkedRelativelyIsWrittenBesideTheLink) {
    const ScratchFolder folder;
    std::filesystem::create_directory(folder.path() + "/kept");
    const std::string link = folder.path() + "/history";
    std::filesystem::create_symlink("kept/history", link);
    ASSERT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "kept"));
    write_history(link, {"size"});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_history(folder.path() + "/kept/history"), std::vector<std::string>{"size"});
}

TEST(HistoryFile, IsNeverADevicePipeOrSocket) {
    const ScratchFolder folder;
    const std::string pipe = folder.path() + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
    EXPECT_FALSE(history_can_be_kept("/dev/null"));
    EXPECT_FALSE(history_can_be_kept(pipe));
    EXPECT_TRUE(history_can_be_kept(folder.path() + "/history"));
    // A folder gets a warning when it is read, as a file that cannot be.
    EXPECT_TRUE(history_can_be_kept(folder.path()));
}

}  // namespace
