// Runs one fixed exercise of a Deque and reports every stage on standard
// output, listing the queue block by block after each one.
#include <iostream>

#include "deque.h"

using std::cout;
using std::endl;

// A complete run exits with status 1, not 0: that status is intended.
int main() {
    Deque q;

    // Fill from both ends, so that the front starts in the middle of a block.
    for (int i = 0; i < 15; ++i) {
        q.push_back(i);
    }
    for (int i = -8; i <= -1; ++i) {
        q.push_front(i);
    }
    for (int i = 20; i <= 25; ++i) {
        q.push_back(i);
    }
    for (int i = -20; i <= -14; ++i) {
        q.push_front(i);
    }
    cout << "The initial Q:\n" << q;

    cout << "The first element : " << q.front() << endl;
    cout << "The last element  : " << q.back() << endl;

    cout << "The first ten elements are: \n";
    for (int i = 0; i < 10; ++i) {
        cout << q[i] << "  ";
    }
    cout << endl;
    cout << "The last ten elements are: \n";
    for (int i = 26; i < 36; ++i) {
        cout << q[i] << "  ";
    }
    cout << endl;

    for (int i = 0; i < 5; ++i) {
        q.pop_front();
    }
    cout << "After deleting the first five elements\n" << q;

    q.pop_back();
    cout << "After deleting the last one element\n" << q;

    for (int i = 0; i < 12; ++i) {
        q.pop_front();
    }
    cout << "After deleting the first 12 more elements\n" << q;

    for (int i = 0; i < 12; ++i) {
        q.pop_back();
    }
    cout << "After deleting the last 12 more elements\n" << q;

    // Refill a queue whose one block has free slots at both ends.
    cout << "Insert/append some more elements\n";
    for (int i = 20; i <= 25; ++i) {
        q.push_back(i);
    }
    for (int i = -20; i <= -14; ++i) {
        q.push_front(i);
    }
    cout << q;

    // Nine rounds of one removal at each end (the counter runs 0, 2, ..., 16),
    // then one more at the front: 19 removals, as many as the queue holds.
    cout << "After delete all\n";
    for (int i = 0; i <= 17; i += 2) {
        q.pop_front();
        q.pop_back();
    }
    q.pop_front();
    cout << q << "===End of Q\n";

    // Refill the emptied queue in the other order, then empty it from the back.
    cout << "Insert/append some more elements again\n";
    for (int i = -20; i <= -14; ++i) {
        q.push_front(i);
    }
    for (int i = 20; i <= 25; ++i) {
        q.push_back(i);
    }
    cout << q;

    // Six rounds (0, 2, ..., 10), then one more at the back: all 13 elements.
    cout << "After delete all again\n";
    for (int i = 0; i <= 11; i += 2) {
        q.pop_back();
        q.pop_front();
    }
    q.pop_back();
    cout << q << "===End of Q\n";

    return 1;
}
