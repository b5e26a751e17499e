"""Turns the benchmarks' JSON output into docs/benchmarks.md and docs/benchmarks.png.

usage: report.py TIME_JSON MEMORY_JSON OUTPUT_FOLDER [README]

Given a README, also replaces what it holds between the lines
"<!-- benchmark summary -->" and "<!-- end of benchmark summary -->" with the
build description and the table of targets, so that the two cannot disagree.

Every time is reported as a ratio: the container's median CPU time over the
median of std::deque<int> at the same workload and size, both from the same
run of interleaved repetitions. Memory figures are exact counts.
"""

import json
import sys
from collections import defaultdict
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
    "positional": "positional access: operator[] on every position",
}
# (workload, N, test on the ratio against std::deque, as written)
TIME_TARGETS = [
    ("fifo", 100_000, lambda r: r <= 2.0, "at most 2.0x"),
    ("lifo_front", 100_000, lambda r: r <= 2.0, "at most 2.0x"),
    ("churn", 100_000, lambda r: r <= 2.0, "at most 2.0x"),
    ("full_pass", 100_000, lambda r: r <= 1.0, "at most 1.0x"),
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


def time_tables(results, containers):
    others = [c for c in containers if c != PEER]
    lines = ["| workload | N | " + " | ".join(others) + " |", "| --- | ---: |" + " ---: |" * len(others)]
    for workload in WORKLOADS:
        sizes = sorted({n for (w, _, n) in results if w == workload})
        for n in sizes:
            base = results.get((workload, PEER, n))
            cells = []
            for container in others:
                mine = results.get((workload, container, n))
                cells.append(f"{mine[0] / base[0]:.2f}" if mine and base else "n/a")
            lines.append(f"| {workload} | {n:,} | " + " | ".join(cells) + " |")
    return lines


def target_table(results, memory):
    lines = ["| workload (N = 100,000) | target | Deque | met |", "| --- | --- | ---: | --- |"]
    for workload, n, test, target in TIME_TARGETS:
        ratio = results[(workload, "Deque", n)][0] / results[(workload, PEER, n)][0]
        lines.append(f"| {workload} | {target} | {ratio:.2f}x | {'yes' if test(ratio) else 'no'} |")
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
    figure, axes = plt.subplots(2, 4, figsize=(18, 8.5))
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
    axes.flat[-1].axis("off")
    handles, labels = axes.flat[0].get_legend_handles_labels()
    axes.flat[-1].legend(handles, labels, loc="center")
    figure.tight_layout()
    figure.savefig(path, dpi=80)


SUMMARY_START = "<!-- benchmark summary -->"
SUMMARY_END = "<!-- end of benchmark summary -->"


def update_summary(readme_path, summary):
    readme = Path(readme_path).read_text()
    start = readme.index(SUMMARY_START) + len(SUMMARY_START)
    end = readme.index(SUMMARY_END)
    Path(readme_path).write_text(readme[:start] + "\n" + "\n".join(summary) + "\n" + readme[end:])


def main(time_path, memory_path, output, readme=None):
    timed = json.loads(Path(time_path).read_text())
    results = medians(timed)
    memory = memory_results(json.loads(Path(memory_path).read_text()))
    context = timed["context"]
    containers = containers_in(results)
    repetitions = max(e.get("repetitions", 0) for e in timed["benchmarks"])
    output = Path(output)
    output.mkdir(exist_ok=True)
    chart(results, containers, output / "benchmarks.png")
    built = (
        f"Written by `bench/run` on {context['date'][:10]}: {context['compiler']}, {context['flags']}, "
        f"{context['num_cpus']} CPUs at {context['mhz_per_cpu']} MHz, Google Benchmark library built as "
        f"{context['library_build_type']}. Each figure is a container's median CPU time over the median of "
        f"`std::deque<int>` for the same workload and N, from {repetitions} interleaved repetitions in one run: "
        "below 1.00 is faster than `std::deque<int>`."
    )
    targets = target_table(results, memory)
    text = [
        "# Benchmark results",
        "",
        built,
        "",
        "## Targets",
        "",
        *targets,
        "",
        "## Time against `std::deque<int>`",
        "",
        *time_tables(results, containers),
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
    if readme:
        update_summary(readme, [built, "", *targets])


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    main(*sys.argv[1:])
