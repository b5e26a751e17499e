/*
 * Keeps typed lines in a file between runs. history_path picks the file from the environment.
 * read_history reads it through DescriptorInput and read_plain_line, keeping only the latest
 * recalled_lines. write_history writes the new lines into a temporary file beside the file a link
 * points to, syncs it to disk, then renames it over that file. OpenFile closes each descriptor on
 * every path, thrown errors included.
 */
#include "terminal/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <istream>
#include <string_view>
#include <system_error>

#include "explore/command.h"
#include "explore/lines.h"
#include "terminal/descriptor.h"
#include "terminal/environment.h"

namespace explore {

namespace {

[[noreturn]] void throw_error(int error) { throw std::system_error(error, std::generic_category()); }

// Makes the folder and those above it that are missing, for the user only.
void make_folders(const std::string& folder) {
    std::size_t end = 0;
    do {
        // Searching from end + 1 skips a leading slash. For "/a/b", the first pass makes "/a"; the
        // next find gives npos, so substr takes all of "/a/b" and the loop ends. EEXIST is allowed
        // so that folders already there pass.
        end = folder.find('/', end + 1);
        if (mkdir(folder.substr(0, end).c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            throw_error(errno);
        }
    } while (end != std::string::npos);
}

// Closes a descriptor when it goes.
struct OpenFile {
    // -1 when the open failed; the destructor then closes nothing.
    int descriptor;
    ~OpenFile() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    // Copies are deleted so that only one object ever closes the descriptor.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

void write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) {
            throw_error(errno);
        }
        // write may take fewer bytes than asked, so only what it took is dropped. An interrupted
        // write returns -1, which counts as 0 bytes, so the same bytes are tried again.
        bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
}

// The file that a path names past symbolic links, even one that does not
// exist yet, so that a history file kept elsewhere through a link is
// written there, and the link stays a link.
std::string past_links(const std::string& path) {
    // As many links as Linux follows.
    constexpr int most_links = 40;
    std::filesystem::path followed = path;
    std::error_code error;
    // A path that is not a link, or cannot be examined, ends the loop there. most_links bounds a
    // cycle of links.
    for (int link = 0; link < most_links && std::filesystem::is_symlink(followed, error); ++link) {
        const std::filesystem::path target = std::filesystem::read_symlink(followed, error);
        if (error) {
            break;
        }
        // A relative target is taken from the link's own folder: a link /s/h pointing to t gives
        // /s/t.
        followed = target.is_absolute() ? target : followed.parent_path() / target;
    }
    return followed.string();
}

}  // namespace

std::string history_path() {
    // std::getenv is used here, not environment_variable, because a variable set but empty must
    // give the empty path (no history) rather than fall through to the defaults.
    if (const char* chosen = std::getenv("DEQUE_EXPLORE_HISTORY"); chosen != nullptr) {
        return chosen;
    }
    const std::string_view state = environment_variable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is passed over for the default under HOME.
    if (!state.empty() && state.front() == '/') {
        return std::string(state) + "/deque-explore/history";
    }
    const std::string_view home = environment_variable("HOME");
    return home.empty() ? "" : std::string(home) + "/.local/state/deque-explore/history";
}

bool history_can_be_kept(const std::string& path) {
    struct stat status {};
    // A path that cannot be examined, such as a file not made yet, counts as keepable, since
    // write_history makes it. Only other kinds of file are refused here.
    return stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

std::vector<std::string> read_history(const std::string& path) {
    const OpenFile file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.descriptor < 0) {
        // A missing file is an empty history, not an error; errno is tested right after open.
        if (errno == ENOENT) {
            return {};
        }
        throw_error(errno);
    }
    DescriptorInput bytes(file.descriptor);
    std::istream in(&bytes);
    std::deque<std::string> latest;
    for (std::string line; read_plain_line(in, line);) {
        // read_plain_line keeps max_line_length + 2 bytes of a longer line, so this size test
        // still catches every overlong line.
        if (!line.empty() && line.size() <= max_line_length) {
            latest.push_back(line);
        }
        // Dropping the oldest line as each new one comes keeps memory bounded however large the
        // file is.
        if (latest.size() > recalled_lines) {
            latest.pop_front();
        }
    }
    return {latest.begin(), latest.end()};
}

void write_history(const std::string& path, const std::vector<std::string>& lines) {
    const std::size_t slash = path.rfind('/');
    // slash > 0 keeps "/history" from asking for a folder named by the empty string. A path with
    // no slash is in the current folder and needs none.
    if (slash != std::string::npos && slash > 0) {
        make_folders(path.substr(0, slash));
    }
    const std::string replaced = past_links(path);
    // mkostemp replaces the six X's with a unique name and makes the file readable by the user
    // only. Being in the same folder as the file it replaces, it can be renamed over that file.
    std::string written = replaced + ".XXXXXX";
    const OpenFile file{mkostemp(written.data(), O_CLOEXEC)};
    if (file.descriptor < 0) {
        throw_error(errno);
    }
    try {
        std::string text;
        // With 1500 lines, first is 1500 - 1000 = 500; with 10 lines, first is 0.
        const std::size_t first = lines.size() - std::min(lines.size(), recalled_lines);
        for (std::size_t at = first; at < lines.size(); ++at) {
            text += lines[at] + '\n';
        }
        write_all(file.descriptor, text);
        // Syncing before the rename means the name never points at a file whose bytes are not yet
        // on disk.
        if (fsync(file.descriptor) != 0 || rename(written.c_str(), replaced.c_str()) != 0) {
            throw_error(errno);
        }
    } catch (...) {
        // On any failure the temporary file is removed and the error passed on; the old history is
        // untouched.
        unlink(written.c_str());
        throw;
    }
}

}  // namespace explore
