"""Turns bench/instructions' counts into docs/instructions.md.

usage: instruction_report.py OUTPUT_FOLDER COUNTS_FOLDER N

COUNTS_FOLDER holds instructions-BUILD.txt for each build below, the output of
callgrind_annotate --inclusive=yes on deque-instruction-count N as that build
makes it, without debug information (one count a function). Each figure is
Deque's instructions per element, std::deque<int>'s in the same program, and
their ratio; the counts repeat exactly from run to run.
"""

import re
import sys
from pathlib import Path

PEER = "std::deque"
# The workloads that deque-instruction-count runs, by the name of the
# function that runs each, and how the table names them.
PASSES = {
    "explicit_loop": "explicit loop: `for (it = q.begin(); it != q.end(); ++it)`",
    "full_pass": "range-for",
    "reverse_pass": "reverse: `for (it = q.rbegin(); it != q.rend(); ++it)`",
    "fifo_pass": "FIFO: N push_back, N pop_front",
    "lifo_pass": "LIFO: N push_front, N pop_front",
    "churn_pass": "churn: 100 held, N push_back + pop_front",
}
LOOPS = ("explicit_loop", "full_pass", "reverse_pass")
# The builds that bench/instructions counts, by the name of their file, and
# how the table names them.
BUILDS = {
    "g++-archive": "g++ -O2, installed archive",
    "g++-lto": "g++ Release, LTO",
    "clang++-archive": "clang++ -O2, installed archive",
    "clang++-lto": "clang++ Release, LTO",
}
# How callgrind_annotate spells each container's name.
SPELLED = {"Deque": "Deque", "std::deque": "std::deque<int"}
# The ratio against std::deque that every loop must stay within, in every build.
LOOP_BOUND = 1.15


def instruction_counts(path):
    """{(workload, container): inclusive instructions} of Deque and std::deque."""
    counts = {}
    pattern = re.compile(r"\s*([\d,]+) .*?\b(" + "|".join(PASSES) + r")<(.+?)>\(")
    text = Path(path).read_text()
    for line in text.splitlines():
        match = pattern.match(line)
        if not match or "=>" in line:
            continue
        for container, spelled in SPELLED.items():
            name = match.group(3)
            if name == spelled or (container != "Deque" and name.startswith(spelled)):
                key = (match.group(2), container)
                counts[key] = counts.get(key, 0) + int(match.group(1).replace(",", ""))
    missing = [(w, c) for w in PASSES for c in SPELLED if (w, c) not in counts]
    if missing:
        sys.exit(f"instruction_report.py: {path} has no count for {missing}")
    return counts


def main(output, folder, n):
    n = int(n)
    found = {build: instruction_counts(Path(folder) / f"instructions-{build}.txt") for build in BUILDS}
    ratio = {(build, w): found[build][(w, "Deque")] / found[build][(w, PEER)] for build in BUILDS for w in PASSES}
    worst = max(ratio[(build, w)] for build in BUILDS for w in LOOPS)
    lines = [
        "# Instructions against `std::deque<int>`",
        "",
        "Written by `bench/instructions` (which `bench/run` runs): callgrind's count of each workload in "
        "`bench/instruction_count.cpp`, allocation included, per element: `Deque`'s, then "
        "`std::deque<int>`'s in the same program, and their ratio. Each column is one build of that program: "
        "in this project's Release build (`-O3`, link-time optimisation: `-flto=auto` with g++; `-flto=thin` "
        "with clang++, whose library is left out of it, see CMakeLists.txt), and as a consumer of the "
        "installed `libblock_deque.a` at `-O2` without link-time optimisation (`bench/archive`), where only "
        "what `deque.h` defines is inlined. Unlike times, these counts repeat exactly from run to run.",
        "",
        f"| workload, N = {n:,} | " + " | ".join(BUILDS.values()) + " |",
        "| --- |" + " ---: |" * len(BUILDS),
    ]
    for workload, label in PASSES.items():
        cells = []
        for build in BUILDS:
            mine, peer = found[build][(workload, "Deque")], found[build][(workload, PEER)]
            cells.append(f"{mine / n:.2f} / {peer / n:.2f} = {ratio[(build, workload)]:.2f}x")
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    verdict = "yes" if worst <= LOOP_BOUND else "no"
    lines += [
        "",
        f"Every loop within {LOOP_BOUND:.2f}x of `std::deque<int>` in every build: {verdict} "
        f"(the highest is {worst:.2f}x).",
        "",
    ]
    Path(output).mkdir(exist_ok=True)
    (Path(output) / "instructions.md").write_text("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
