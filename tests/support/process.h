// Runs a built program as a separate process, the way a person or a script
// runs it, and collects what it writes and its exit status.
#ifndef TESTS_SUPPORT_PROCESS_H
#define TESTS_SUPPORT_PROCESS_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deque_test {

struct Finished {
    // The exit status, or -1 when the process did not exit normally.
    int exit_status;
    // Everything written to standard output.
    std::string out;
    // Everything written to standard error.
    std::string err;
    // The signal that ended the process; 0 when it exited.
    int signal = 0;
};

// Standard streams that run_program connects to something other than its
// temporary files.
struct Plumbing {
    // Standard input is the file or folder at this path, instead of a file
    // that holds the input.
    std::string input_path;
    // Standard output is a pipe whose reading end is closed before the
    // program starts, as when the program's reader has gone away.
    bool output_to_closed_pipe = false;
    // Standard input is a pipe in non-blocking mode, and the input is
    // written to it only once the program has gone to sleep or ended, so
    // that its first read finds nothing there yet.
    bool input_held_back = false;
};

// Runs the program at `path` with the arguments, standard input read from a
// file that holds `input` and its output streams written to files, so that
// none of them is a terminal. `environment`, when given, is the whole
// environment given to it; otherwise it inherits this process's. Standard
// output goes to `output_path` instead when that is not empty; `plumbing`
// sets up what is not a file.
Finished run_program(const std::string& path, const std::vector<std::string>& arguments, const std::string& input,
                     const std::optional<std::vector<std::string>>& environment = std::nullopt,
                     const std::string& output_path = "", const Plumbing& plumbing = {});

// The words as the argv or envp array that exec and posix_spawn take:
// pointers into the strings, then a null pointer.
std::vector<char*> pointers_to(std::vector<std::string>& words);

// The whole contents of a file, as bytes. Throws std::runtime_error, naming
// the path, when the file cannot be read: a test given a missing fixture
// fails instead of comparing with nothing.
std::string read_file(const std::string& path);

// The paths of the files in `folder`, in name order, leaving out those
// whose names start with '.' and, with an `ending`, those whose names do
// not end with it. Throws std::runtime_error, naming the folder, when it
// cannot be read or holds no such file: a test that replays a corpus fails
// instead of replaying nothing.
std::vector<std::string> files_in(const std::string& folder, std::string_view ending = "");

// A file in GoogleTest's temporary folder, holding the given contents, that
// is removed again when the test is done with it.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& contents = "");
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A folder of its own in GoogleTest's temporary folder, removed with all it
// holds when the test is done with it. Throws std::runtime_error when it
// cannot be made.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }

    // Makes a file of one line in the folder, or in a folder below it that
    // exists.
    void add_file(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace deque_test

#endif
