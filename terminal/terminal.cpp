#include "terminal/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "terminal/environment.h"

namespace explore {

namespace {

// The number an environment variable holds, or 0 when it holds none.
unsigned int number_in_environment(const char* name) {
    const std::string_view value = environment_variable(name);
    unsigned int number = 0;
    const auto [stop, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
    return failure == std::errc{} && stop == value.data() + value.size() ? number : 0;
}

// The folders ncurses reads terminfo entries from, in its order, joined by
// ':'. An empty folder in TERMINFO_DIRS stands for the system's own.
std::string terminfo_folders() {
    constexpr std::string_view system_folders = "/etc/terminfo:/lib/terminfo:/usr/share/terminfo:/usr/lib/terminfo";
    std::string folders(environment_variable("TERMINFO"));
    if (!environment_variable("HOME").empty()) {
        folders += ":" + std::string(environment_variable("HOME")) + "/.terminfo";
    }
    const std::string_view listed = environment_variable("TERMINFO_DIRS");
    for (std::size_t start = 0; start <= listed.size() && !listed.empty();) {
        const std::size_t end = std::min(listed.find(':', start), listed.size());
        const std::string_view folder = listed.substr(start, end - start);
        folders += ":" + std::string(folder.empty() ? system_folders : folder);
        start = end + 1;
    }
    return folders + ":" + std::string(system_folders);
}

}  // namespace

WindowSize window_size(int descriptor) {
    if (isatty(descriptor) != 1) {
        return {};
    }
    winsize size{};
    if (ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        return {size.ws_col, size.ws_row};
    }
    return {number_in_environment("COLUMNS"), number_in_environment("LINES")};
}

bool terminal_type_known(std::string_view type) {
    if (type.empty() || type == "." || type == ".." || type.find('/') != std::string_view::npos) {
        return false;
    }
    constexpr char hex[] = "0123456789abcdef";
    const auto first = static_cast<unsigned char>(type.front());
    // An entry sits in a folder named by its first letter, or on systems
    // whose file names ignore case, by that letter's code in hexadecimal.
    const std::string subfolders[] = {std::string(1, type.front()), std::string{hex[first / 16], hex[first % 16]}};
    const std::string folders = terminfo_folders();
    for (std::size_t start = 0; start < folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        for (const std::string& subfolder : subfolders) {
            std::string entry = folder;
            entry.append("/").append(subfolder).append("/").append(type);
            if (!folder.empty() && access(entry.c_str(), R_OK) == 0) {
                return true;
            }
        }
    }
    return false;
}

bool wants_colour(int descriptor) {
    const char* terminal = std::getenv("TERM");
    return isatty(descriptor) == 1 && environment_variable("NO_COLOR").empty() && terminal != nullptr &&
           std::string_view(terminal) != "dumb" && terminal_type_known(terminal);
}

}  // namespace explore
