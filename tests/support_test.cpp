// The test support's own checks: a fixture or a corpus that is missing or
// empty fails the test that reads it, and a check of a queue says what
// differs, so that a test can neither pass on nothing nor fail in silence.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/deque_model.h"
#include "tests/support/process.h"

using namespace deque_test;

namespace {

// A fresh, empty folder in GoogleTest's temporary folder, removed again
// with whatever files the test put in it.
class TemporaryFolder {
public:
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's own writable buffer,
    // and path_ is set only once the folder exists.
    TemporaryFolder() {
        std::string name = testing::TempDir() + "deque-folder-XXXXXX";
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder in " + testing::TempDir());
        }
        path_ = name;
    }
    // Only files made through add are unlinked, so rmdir empties the folder only when the test put
    // nothing else in it.
    ~TemporaryFolder() {
        for (const std::string& file : created) {
            unlink(file.c_str());
        }
        rmdir(path_.c_str());
    }
    // Copying is deleted so that no two destructors remove the same folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }

    // The path is recorded before the file is written, so the destructor removes it even if
    // writing fails; the file holds its own name.
    void add(const std::string& name) {
        created.push_back(path_ + "/" + name);
        std::ofstream(created.back()) << name;
    }

private:
    std::string path_;
    std::vector<std::string> created;
};

// What the call threw as std::runtime_error, or "nothing thrown".
template <typename Call>
std::string thrown_by(const Call& call) {
    // Only std::runtime_error is caught; any other exception leaves the call and fails the test.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(ReadFile, ReadsEveryByte) {
    // The length 9 keeps the embedded NUL and the 0xff byte, which a plain literal would cut off
    // at the NUL.
    const std::string bytes("one\0two\n\xff", 9);
    const TemporaryFile file(bytes);
    EXPECT_EQ(read_file(file.path()), bytes);
}

TEST(ReadFile, ThrowsNamingAPathThatIsNoFile) {
    const TemporaryFolder folder;
    // A missing path and a folder must both throw the same message naming the path.
    for (const std::string& path : {folder.path() + "/missing", folder.path()}) {
        EXPECT_EQ(thrown_by([&] { read_file(path); }), "cannot read the file " + path);
    }
}

TEST(FilesIn, ListsTheFilesInNameOrderWithoutHiddenOnes) {
    TemporaryFolder folder;
    // The names are added out of order, with one hidden, so the result shows both sorting and the
    // skipping of names that start with a dot.
    for (const char* name : {"b", ".hidden", "a", "c"}) {
        folder.add(name);
    }
    const std::string& path = folder.path();
    EXPECT_EQ(files_in(path), (std::vector<std::string>{path + "/a", path + "/b", path + "/c"}));
}

TEST(FilesIn, ThrowsForAMissingFolderAndForOneWithoutFiles) {
    // A folder that holds only a hidden file counts as holding no files.
    TemporaryFolder empty;
    empty.add(".hidden");
    const std::string missing = empty.path() + "/missing";
    EXPECT_EQ(thrown_by([&] { files_in(missing); }), "cannot list the folder " + missing);
    EXPECT_EQ(thrown_by([&] { files_in(empty.path()); }), "the folder " + empty.path() + " holds no files");
}

struct Difference {
    const char* what;
    const char* queue;
    const char* model;
    const char* message;
};

class MatchesModel : public testing::TestWithParam<Difference> {};

TEST_P(MatchesModel, FailsSayingWhatDiffers) {
    Deque queue;
    apply_script(queue, GetParam().queue);
    DequeModel model;
    apply_script(model, GetParam().model);
    const testing::AssertionResult agreed = matches_model(queue, model);
    EXPECT_FALSE(agreed);
    EXPECT_EQ(agreed.message(), std::string(GetParam().message));
}

// In the last case both hold 1, 2, 3, but the model pushes 1 at the front first, so its 1 sits in
// a block of its own and only the listing differs.
const Difference differences[] = {
    {"size", "push_back 1..3", "push_back 1..2", "size 3, expected 2"},
    {"front", "push_back 1..3", "push_back 0..2", "front 1, expected 0"},
    {"back", "push_back 1..3", "push_back 1..2; push_back 4", "back 3, expected 4"},
    {"a middle position",
     "push_back 1..3; push_front 0",
     "push_back 1; push_back 5; push_back 3; push_front 0",
     "position 2 holds 2, expected 5"},
    {"the blocks", "push_back 1..3", "push_front 1; push_back 2..3", "listing:\n1  2  3  \nexpected:\n1  \n2  3  \n"},
};

INSTANTIATE_TEST_SUITE_P(Differences, MatchesModel, testing::ValuesIn(differences), case_name<Difference>);

TEST(KeepsBlockRules, FailsNamingTheRuleBroken) {
    // Here 12 elements lie in three blocks with a full middle block of ten, and 12 / 10 + 2 = 3
    // blocks are allowed.
    EXPECT_TRUE(keeps_block_rules("1  \n2  3  4  5  6  7  8  9  10  11  \n12  \n", 12));
    EXPECT_EQ(keeps_block_rules("1  \n2  3  \n4  \n", 14).message(),
              std::string("middle block 1 is not full in the listing:\n1  \n2  3  \n4  \n"));
    // With size 4, 4 / 10 + 2 = 2 blocks are allowed, so three break the count; that rule is
    // reported although the middle block is not full either.
    EXPECT_EQ(keeps_block_rules("1  \n2  3  \n4  \n", 4).message(),
              std::string("more than size / 10 + 2 blocks in the listing:\n1  \n2  3  \n4  \n"));
    EXPECT_EQ(keeps_block_rules("1  2  \n", 0).message(), std::string("an empty queue lists as:\n1  2  \n"));
}

}  // namespace
