// What the explorer asks of the terminal that shows its output: its size,
// and whether it shows colour.
#ifndef TERMINAL_TERMINAL_H
#define TERMINAL_TERMINAL_H

#include <string_view>

namespace explore {

struct WindowSize {
    // Columns; 0 when not known.
    unsigned int width = 0;
    // Lines; 0 when not known.
    unsigned int height = 0;
};

// The size of the window of the terminal at `descriptor`, or where the
// terminal does not tell it, COLUMNS and LINES. Output to a file or a pipe
// has no size: it gets everything, whatever the environment says.
WindowSize window_size(int descriptor);

// Whether the system describes the terminal type: whether it has a
// terminfo entry of that name, where ncurses looks for one.
bool terminal_type_known(std::string_view type);

// Colour is for a person's eyes: none in a file or a pipe, none on a
// terminal that cannot show it (TERM dumb, unknown or missing), and none
// when the person has asked for none with a non-empty NO_COLOR.
bool wants_colour(int descriptor);

}  // namespace explore

#endif
