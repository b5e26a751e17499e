/*
 * Starts test programs as child processes with posix_spawn and deals with the files they read and
 * write. run_program makes three temporary files, for input, output and errors, and connects the
 * child's standard streams to them or to pipes as Plumbing asks. It then waits for the child and
 * reads back what it wrote; the temporary files are removed when run_program returns. read_file,
 * files_in and the two folder and file types throw std::runtime_error instead of giving a test
 * empty data.
 */
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace deque_test {

// The pointers point into each string's own buffer, so they stay valid only while `words` lives
// and none of its strings changes; size + 1 leaves room for the closing null pointer.
std::vector<char*> pointers_to(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    std::transform(
        words.begin(), words.end(), std::back_inserter(pointers), [](std::string& word) { return word.data(); });
    pointers.push_back(nullptr);
    return pointers;
}

std::string read_file(const std::string& path) {
    // A folder opens as a stream too, and reads as nothing.
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    // The error_code form keeps is_regular_file from throwing, so a missing path and a folder both
    // end in the one runtime_error below.
    if (!std::filesystem::is_regular_file(path, error) || !file.is_open()) {
        throw std::runtime_error("cannot read the file " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> files_in(const std::string& folder, std::string_view ending) {
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        throw std::runtime_error("cannot list the folder " + folder);
    }
    std::vector<std::string> paths;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        // Names starting with '.' are skipped, which also drops "." and ".."; an empty ending
        // keeps every other name, and ending ".txt" keeps "a.txt" but not "a.txt.bak".
        if (name.front() != '.' && name.size() >= ending.size() && name.substr(name.size() - ending.size()) == ending) {
            paths.push_back(folder + "/" + entry->d_name);
        }
    }
    closedir(listing);
    if (paths.empty()) {
        throw std::runtime_error("the folder " + folder + " holds no files" +
                                 (ending.empty() ? "" : " ending in " + std::string(ending)));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TemporaryFile::TemporaryFile(const std::string& contents) {
    std::string name = testing::TempDir() + "deque-explore-XXXXXX";
    // mkstemp fills in the XXXXXX and creates the file under a unique name; the descriptor is
    // closed and the contents written through a stream, so empty contents leave an existing, empty
    // file.
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        throw std::runtime_error("cannot create a temporary file in " + testing::TempDir());
    }
    close(descriptor);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << contents;
}

TemporaryFile::~TemporaryFile() { std::remove(path_.c_str()); }

ScratchFolder::ScratchFolder() {
    std::string name = testing::TempDir() + "deque-explore-folder-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder in " + testing::TempDir());
    }
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::add_file(const std::string& name) const { std::ofstream(path_ + "/" + name) << "1\n"; }

namespace {

// Whether the process sleeps: it waits for something, such as input.
bool asleep(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    const std::string line{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    // The state follows the parenthesised command name.
    const std::size_t name_end = line.rfind(')');
    // The match starts from the last ')' because the command name may itself hold one; ") S" is
    // the sleeping state. When the process is gone the file reads as empty, and the answer is
    // false.
    return name_end != std::string::npos && line.compare(name_end, 3, ") S") == 0;
}

// Waits until the child sleeps or has ended; true, with its status, when
// it has ended.
bool hold_back_until_asleep(pid_t child, int& status) {
    while (!asleep(child)) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return true;
        }
        sched_yield();
    }
    return false;
}

// Writes the bytes to a pipe whose reader may have gone, without the
// SIGPIPE that would end the tests.
void write_all(int pipe_end, const std::string& bytes) {
    struct sigaction ignoring {};
    struct sigaction before {};
    ignoring.sa_handler = SIG_IGN;
    // SIGPIPE is ignored only while writing, so a reader that has gone makes write fail and the
    // loop stop at the first count of zero or less; the earlier action is restored afterwards.
    sigaction(SIGPIPE, &ignoring, &before);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(pipe_end, bytes.data() + written, bytes.size() - written);
        if (count <= 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace

Finished run_program(const std::string& path, const std::vector<std::string>& arguments, const std::string& input,
                     const std::optional<std::vector<std::string>>& environment, const std::string& output_path,
                     const Plumbing& plumbing) {
    const TemporaryFile in(input);
    const TemporaryFile out;
    const TemporaryFile err;
    const std::string& in_path = plumbing.input_path.empty() ? in.path() : plumbing.input_path;
    const std::string& out_path = output_path.empty() ? out.path() : output_path;
    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    int input_ends[2] = {-1, -1};
    if (plumbing.input_held_back) {
        if (pipe(input_ends) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
        // The read end is made non-blocking before the child gets it, and dup2 shares that flag,
        // so the child's stdin is non-blocking too; the child then closes both pipe ends and keeps
        // only stdin.
        fcntl(input_ends[0], F_SETFL, fcntl(input_ends[0], F_GETFL) | O_NONBLOCK);
        posix_spawn_file_actions_adddup2(&redirections, input_ends[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&redirections, input_ends[0]);
        posix_spawn_file_actions_addclose(&redirections, input_ends[1]);
    } else {
        posix_spawn_file_actions_addopen(&redirections, STDIN_FILENO, in_path.c_str(), O_RDONLY, 0);
    }
    int pipe_ends[2] = {-1, -1};
    if (plumbing.output_to_closed_pipe) {
        if (pipe(pipe_ends) != 0) {
            throw std::runtime_error("cannot make a pipe");
        }
        // With the read end closed now, no process ever reads this pipe, so the child's writes to
        // stdout meet a pipe with no reader.
        close(pipe_ends[0]);
        posix_spawn_file_actions_adddup2(&redirections, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&redirections, pipe_ends[1]);
    } else {
        // Opened without O_CREAT, so the path must already exist; the temporary file does, from
        // mkstemp.
        posix_spawn_file_actions_addopen(&redirections, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_TRUNC, 0);
    }
    posix_spawn_file_actions_addopen(&redirections, STDERR_FILENO, err.path().c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers_to(words);
    // A given environment, even an empty list, replaces the whole environment; without one, envp
    // goes unused and the child gets environ.
    std::vector<std::string> variables = environment.value_or(std::vector<std::string>{});
    std::vector<char*> envp = pointers_to(variables);

    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, path.c_str(), &redirections, nullptr, argv.data(), environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&redirections);
    if (pipe_ends[1] >= 0) {
        close(pipe_ends[1]);
    }
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + path);
    }
    int status = 0;
    bool ended = false;
    if (plumbing.input_held_back) {
        close(input_ends[0]);
        ended = hold_back_until_asleep(child, status);
        // Once the child is seen asleep or ended, the input is written and the write end closed,
        // which gives the child end of input. If it had already ended, the WNOHANG wait collected
        // its status and the blocking waitpid below is skipped.
        write_all(input_ends[1], input);
        close(input_ends[1]);
    }
    if (!ended) {
        waitpid(child, &status, 0);
    }
    const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Output is read back only when it went to the temporary file; with output_path or the closed
    // pipe, out is empty.
    const bool captured = output_path.empty() && !plumbing.output_to_closed_pipe;
    return {exit_status,
            captured ? read_file(out.path()) : "",
            read_file(err.path()),
            WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

}  // namespace deque_test
