// The explorer's settings from the environment (TERM, NO_COLOR, HOME, the
// history file's and terminfo's folders), read in one way.
#ifndef TERMINAL_ENVIRONMENT_H
#define TERMINAL_ENVIRONMENT_H

#include <cstdlib>
#include <string_view>

namespace explore {

// The value of an environment variable; empty when it is not set, so that a
// variable set but empty and one not set read alike. The value lives as
// long as the environment is not changed.
inline std::string_view environment_variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

}  // namespace explore

#endif
