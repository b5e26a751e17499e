// A tally of the example's checks: each failed one is named on standard
// error, and the program's exit status says whether all of them held.
#ifndef CHECKS_H
#define CHECKS_H

#include <iostream>

class Checks {
public:
    void expect(bool holds, const char* what) {
        ++made;
        if (!holds) {
            ++failed;
            std::cerr << "check failed: " << what << '\n';
        }
    }

    [[nodiscard]] int count() const { return made; }
    [[nodiscard]] int failures() const { return failed; }

private:
    int made = 0;
    int failed = 0;
};

// Builds one queue through both ends, so that its front starts in the middle
// of a block, reads it back every way the header allows and checks what it
// reads. Written in mount_first.cpp, which includes the header after
// <sys/mount.h>.
void check_a_queue_read_every_way(Checks& checks);

// Whether an assert in mount_first.cpp still follows this program's NDEBUG.
bool assert_is_off_in_mount_first();

#endif
