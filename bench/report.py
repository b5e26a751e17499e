"""Turns the benchmarks' output into docs/benchmarks.md and docs/benchmarks.png.

usage: report.py OUTPUT_FOLDER MEMORY_JSON TIME_JSON [TIME_JSON ...]

Every time is reported as a ratio: the container's median CPU time over the
median of std::deque<int> at the same workload and size, both from the same
run of interleaved repetitions. With several runs (one TIME_JSON each), a
ratio is given as the range it spans across the runs, lowest to highest, and
a target is met only when every run meets it. Memory figures are exact
counts. Instruction counts have a report of their own, instruction_report.py.
"""

import json
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend must be chosen first)

PEER = "std::deque"
WORKLOADS = {
    "fifo": "FIFO: N push_back, then N pop_front",
    "lifo_front": "LIFO at the front: N push_front, then N pop_front",
    "churn": "steady churn: 100 held, N push_back + pop_front",
    "alternation_10": "alternation, 10 held: N push_back + pop_back",
    "alternation_127": "alternation, 127 held: N push_back + pop_back",
    "full_pass": "full pass: every element to a discarding stream",
    "iteration": "iteration: every element summed in a range-for",
    "reverse_iteration": "reverse iteration: every element summed, rbegin() to rend()",
    "positional": "positional access: operator[] on every position",
}
# (workload, N, test on the ratio against std::deque, as written)
TIME_TARGETS = [
    ("fifo", 100_000, lambda r: r <= 2.0, "at most 2.0x"),
    ("lifo_front", 100_000, lambda r: r <= 2.0, "at most 2.0x"),
    ("churn", 100_000, lambda r: r <= 2.0, "at most 2.0x"),
    ("full_pass", 100_000, lambda r: r <= 1.0, "at most 1.0x"),
    ("iteration", 100_000, lambda r: r <= 1.0, "at most 1.0x"),
    ("alternation_127", 100_000, lambda r: r < 1.0, "below 1.0x"),
]


def medians(run):
    """{(workload, container, N): (median CPU time, median items per second)}"""
    results = {}
    for entry in run["benchmarks"]:
        if entry.get("aggregate_name") != "median":
            continue
        workload, container, size = entry["run_name"].split("/")
        results[(workload, container, int(size))] = (entry["cpu_time"], entry.get("items_per_second"))
    return results


ORDER = ["Deque", "std::deque", "std::list", "boost::deque", "boost::devector"]


def containers_in(keys):
    """The containers measured, in ORDER (repetitions run interleaved, so the file's order is random)."""
    present = {container for _, container, _ in keys}
    return [c for c in ORDER if c in present]


def ratios(runs, workload, container, n):
    """The container's ratio against std::deque in each run that measured both."""
    found = []
    for results in runs:
        mine, base = results.get((workload, container, n)), results.get((workload, PEER, n))
        if mine and base:
            found.append(mine[0] / base[0])
    return found


def spread(values, suffix=""):
    if not values:
        return "n/a"
    low, high = min(values), max(values)
    if f"{low:.2f}" == f"{high:.2f}":
        return f"{low:.2f}{suffix}"
    return f"{low:.2f}{suffix}–{high:.2f}{suffix}"


def time_tables(runs, containers):
    others = [c for c in containers if c != PEER]
    lines = ["| workload | N | " + " | ".join(others) + " |", "| --- | ---: |" + " ---: |" * len(others)]
    for workload in WORKLOADS:
        sizes = sorted({n for results in runs for (w, _, n) in results if w == workload})
        for n in sizes:
            cells = [spread(ratios(runs, workload, container, n)) for container in others]
            lines.append(f"| {workload} | {n:,} | " + " | ".join(cells) + " |")
    return lines


def target_table(runs, memory):
    lines = ["| workload (N = 100,000) | target | Deque | met |", "| --- | --- | ---: | --- |"]
    for workload, n, test, target in TIME_TARGETS:
        found = ratios(runs, workload, "Deque", n)
        met = "yes" if found and all(test(r) for r in found) else "no"
        lines.append(f"| {workload} | {target} | {spread(found, 'x')} | {met} |")
    allocations = memory[("memory_empty", "Deque")]["allocations"]
    lines.append(f"| empty queue | 0 heap allocations | {allocations:.0f} | {'yes' if allocations == 0 else 'no'} |")
    share = memory[("memory_3x1e6", "Deque")]["heap_bytes"] / memory[("memory_3x1e6", PEER)]["heap_bytes"]
    lines.append(f"| 10^6 queues of 3 | at most 1/5 of std::deque's heap bytes | {share:.3f} | "
                 f"{'yes' if share <= 0.2 else 'no'} |")
    return lines


def memory_results(run):
    results = {}
    for entry in run["benchmarks"]:
        workload, container = entry["run_name"].split("/")[:2]
        results[(workload, container)] = entry
    return results


def memory_table(memory, containers):
    rows = [
        ("empty queue: allocations", "memory_empty", "allocations", "{:.0f}"),
        ("empty queue: heap bytes", "memory_empty", "heap_bytes", "{:.0f}"),
        ("10^6 queues of 3: heap bytes per queue", "memory_3x1e6", "bytes_per_queue", "{:.1f}"),
        ("10^6 queues of 3: allocations per queue", "memory_3x1e6", "allocations", "{:.2f}"),
        ("one queue of 10^7: heap bytes per element", "memory_1e7", "bytes_per_element", "{:.2f}"),
        ("one queue of 10^7: allocations", "memory_1e7", "allocations", "{:.0f}"),
    ]
    lines = ["| measure | " + " | ".join(containers) + " |", "| --- |" + " ---: |" * len(containers)]
    for label, workload, counter, form in rows:
        cells = []
        for container in containers:
            value = memory[(workload, container)][counter]
            if workload == "memory_3x1e6" and counter == "allocations":
                value /= 1_000_000
            cells.append(form.format(value))
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    return lines


def chart(results, containers, path):
    rows = (len(WORKLOADS) + 2) // 3
    figure, axes = plt.subplots(rows, 3, figsize=(16, 4 * rows))
    for axis, (workload, title) in zip(axes.flat, WORKLOADS.items()):
        for container in containers:
            points = sorted((n, 1e9 / ips) for (w, c, n), (_, ips) in results.items()
                            if w == workload and c == container and ips)
            if points:
                axis.plot(*zip(*points), marker="o", label=container, color=f"C{ORDER.index(container)}")
        axis.set_xscale("log")
        # Formatting dominates a full pass, so its times lie close together.
        axis.set_yscale("linear" if workload == "full_pass" else "log")
        axis.set_title(title, fontsize=9)
        axis.set_xlabel("N")
        axis.set_ylabel("ns per operation")
        axis.grid(True, which="both", alpha=0.3)
    for unused in axes.flat[len(WORKLOADS):]:
        unused.axis("off")
    handles, labels = axes.flat[0].get_legend_handles_labels()
    # One legend for every panel, below them all.
    figure.legend(handles, labels, loc="lower center", ncol=len(labels))
    figure.tight_layout(rect=(0, 0.04, 1, 1))
    figure.savefig(path, dpi=80)


def main(output, memory_path, *time_paths):
    timed = [json.loads(Path(path).read_text()) for path in time_paths]
    runs = [medians(run) for run in timed]
    memory = memory_results(json.loads(Path(memory_path).read_text()))
    context = timed[0]["context"]
    containers = containers_in(runs[0])
    repetitions = max(e.get("repetitions", 0) for e in timed[0]["benchmarks"])
    output = Path(output)
    output.mkdir(exist_ok=True)
    chart(runs[0], containers, output / "benchmarks.png")
    built = (
        f"Written by `bench/run` on {context['date'][:10]}: {context['compiler']}, {context['flags']}, "
        f"{context['num_cpus']} CPUs at {context['mhz_per_cpu']} MHz, Google Benchmark library built as "
        f"{context['library_build_type']}. Each figure is a container's median CPU time over the median of "
        f"`std::deque<int>` for the same workload and N, from {repetitions} interleaved repetitions in one run, "
        f"given as the range it spans over {len(runs)} runs: below 1.00 is faster than `std::deque<int>`."
    )
    targets = target_table(runs, memory)
    text = [
        "# Benchmark results",
        "",
        built,
        "",
        "## Targets",
        "",
        *targets,
        "",
        "## Instructions",
        "",
        "In [instructions.md](instructions.md), written by `bench/instructions`: every loop, FIFO, LIFO and "
        "churn, counted by callgrind for g++ and clang++, through the installed archive and with link-time "
        "optimisation.",
        "",
        "## Time against `std::deque<int>`",
        "",
        *time_tables(runs, containers),
        "",
        "## Memory",
        "",
        "Bytes asked of `operator new`, counted by a replaced global `operator new`; malloc adds its own "
        "overhead to each allocation.",
        "",
        *memory_table(memory, containers),
        "",
        "![time per operation against N](benchmarks.png)",
        "",
    ]
    (output / "benchmarks.md").write_text("\n".join(text))


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
