// Whether the system knows a terminal type, as ncurses would find its
// terminfo entry: in TERMINFO, in ~/.terminfo, in each folder of
// TERMINFO_DIRS, then in the system's folders, each holding an entry in a
// folder named by the type's first letter or, where file names ignore
// case, by that letter's code in hexadecimal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "terminal/terminal.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"

using namespace deque_test;
using namespace explore;

namespace {

// The type that no system describes, whose entries the tests make.
constexpr char made_type[] = "deque-made-type";

// Sets environment variables for as long as it lives, then puts back what
// they held.
class EnvironmentSetting {
public:
    explicit EnvironmentSetting(const std::vector<std::pair<std::string, std::optional<std::string>>>& settings) {
        for (const auto& [name, value] : settings) {
            const char* before = std::getenv(name.c_str());
            before_.emplace_back(name, before == nullptr ? std::nullopt : std::optional<std::string>(before));
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    ~EnvironmentSetting() {
        for (const auto& [name, value] : before_) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> before_;
};

struct TerminfoCase {
    const char* what;
    // The entry made, below the scratch folder.
    std::string entry;
    // The variables set, with the scratch folder's path for {}; those not
    // named are unset.
    std::string terminfo;
    std::string terminfo_dirs;
    std::string home;
    bool known;
};

void PrintTo(const TerminfoCase& c, std::ostream* out) { *out << c.what; }

class TerminfoEntry : public testing::TestWithParam<TerminfoCase> {};

std::optional<std::string> in_folder(const std::string& value, const std::string& folder) {
    if (value.empty()) {
        return std::nullopt;
    }
    std::string path = value;
    for (std::size_t at = path.find("{}"); at != std::string::npos; at = path.find("{}")) {
        path.replace(at, 2, folder);
    }
    return path;
}

TEST_P(TerminfoEntry, IsFoundWhereNcursesLooks) {
    const TerminfoCase& c = GetParam();
    const ScratchFolder folder;
    const std::filesystem::path entry = folder.path() + "/" + c.entry;
    std::filesystem::create_directories(entry.parent_path());
    folder.add_file(c.entry);
    const EnvironmentSetting setting({{"TERMINFO", in_folder(c.terminfo, folder.path())},
                                      {"TERMINFO_DIRS", in_folder(c.terminfo_dirs, folder.path())},
                                      {"HOME", in_folder(c.home, folder.path())}});
    EXPECT_EQ(terminal_type_known(made_type), c.known);
}

const TerminfoCase terminfo_entries[] = {
    {"in TERMINFO", "mine/d/deque-made-type", "{}/mine", "", "", true},
    {"in TERMINFO under the letter's code", "mine/64/deque-made-type", "{}/mine", "", "", true},
    {"in the home's .terminfo", "home/.terminfo/d/deque-made-type", "", "", "{}/home", true},
    {"in the home's .terminfo under the letter's code", "home/.terminfo/64/deque-made-type", "", "", "{}/home", true},
    {"in the first folder of TERMINFO_DIRS", "one/d/deque-made-type", "", "{}/one:{}/two", "", true},
    {"in a later folder of TERMINFO_DIRS", "two/d/deque-made-type", "", "{}/one:{}/two", "", true},
    {"in TERMINFO_DIRS beside an empty folder for the system's",
     "two/64/deque-made-type",
     "",
     "{}/one::{}/two",
     "",
     true},
    {"nowhere the variables name", "elsewhere/d/deque-made-type", "{}/mine", "{}/one:{}/two", "{}/home", false},
    {"under another letter", "mine/e/deque-made-type", "{}/mine", "", "", false},
    {"with no variable set", "mine/d/deque-made-type", "", "", "", false},
};

INSTANTIATE_TEST_SUITE_P(Places, TerminfoEntry, testing::ValuesIn(terminfo_entries), case_name<TerminfoCase>);

// The system's own entries need no variable: they are found in its folders,
// and after those that the variables name.
TEST(TerminalType, OfTheSystemIsKnownWhateverTheVariablesName) {
    const ScratchFolder folder;
    const EnvironmentSetting setting(
        {{"TERMINFO", folder.path()}, {"TERMINFO_DIRS", folder.path() + ":"}, {"HOME", folder.path()}});
    EXPECT_TRUE(terminal_type_known("xterm"));
    EXPECT_FALSE(terminal_type_known("no-such-terminal-type"));
}

// A name that would reach outside the folders, or none, is no type.
TEST(TerminalType, ThatIsNoFileNameIsUnknown) {
    const ScratchFolder folder;
    folder.add_file("d");
    const EnvironmentSetting setting({{"TERMINFO", folder.path()}, {"TERMINFO_DIRS", std::nullopt}});
    for (const char* const type : {"", ".", "..", "../d", "x/../../d"}) {
        EXPECT_FALSE(terminal_type_known(type)) << type;
    }
}

}  // namespace
