#!/bin/sh
# The page's browser tests, as CTest runs them: skipped (status 77) with the
# reason when there is no browser, no test tools or no built page. Test
# files named after the explorer run alone (tests/web/geometry.test.js);
# without them, every test of tests/web runs.
#   run_page_tests.sh SOURCE_DIR EXPLORER [TEST_FILE...]
set -eu
root=$1
explorer=$2
shift 2
browser=${CHROMIUM:-/usr/bin/chromium}
page=${DEQUE_PAGE:-$root/build-web/deque-explore.html}
small=${DEQUE_SMALL_MEMORY_PAGE:-$root/build-web/tests/deque-explore-small-memory.html}
skip() {
    echo "skipped: $1"
    exit 77
}
[ -x "$browser" ] || skip "no browser at $browser (set CHROMIUM, or apt-get install chromium)"
command -v node >/dev/null || skip "no node to run the tests (apt-get install nodejs npm)"
[ -d "$root/node_modules/puppeteer-core" ] || skip "the test tools are not installed (npm ci in $root)"
[ -f "$page" ] || skip "no page at $page (emcmake cmake -S . -B build-web && cmake --build build-web)"
[ -f "$small" ] || skip "no page at $small (cmake --build build-web --target deque-explore-page-small-memory)"
cd "$root"
DEQUE_EXPLORE=$explorer DEQUE_PAGE=$page DEQUE_SMALL_MEMORY_PAGE=$small CHROMIUM=$browser exec node --test "${@:-tests/web/}"
