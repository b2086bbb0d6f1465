#!/usr/bin/env python3
# SPDX-FileCopyrightText: Korvix contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs two or more builds of korvix_bench_paint in turn, several rounds, and
prints the medians of their size changes and exposes side by side with the
floor (one fill of the window image) measured in the same runs.

The machines are shared and their speed drifts: builds measured one after the
other in alternating order see the same drift, which a run of each at another
time does not.

    bench/compare_paint.py [--rounds N] [--repeat N] NAME=BENCH NAME=BENCH ...

Older builds that print a change and a full redraw (no floor, no kept
picture) are read too: their redraw stands in the expose column.
"""

import argparse
import re
import statistics
import subprocess
import sys
from collections import defaultdict


def read_lines(output):
    """Yields (case, values) for each result line of the benchmark."""
    for line in output.splitlines():
        fields = line.split()
        # The size changes name their window; the zoomed tables do not.
        if len(fields) < 4 or not fields[0].isdigit() or not re.fullmatch(r"\d+x\d+", fields[2]):
            continue
        case = f"{fields[0]:>6} {fields[2]:>10} {fields[3]:<12}"
        numbers = [float(f) for f in fields[4:]]
        if len(numbers) == 9:  # floor layout paint change x keep expose x tooltip
            yield case, {"floor": numbers[0], "change": numbers[3], "expose": numbers[6]}
        elif len(numbers) == 4:  # layout paint change redraw
            yield case, {"change": numbers[2], "expose": numbers[3]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--repeat", type=int, default=9)
    parser.add_argument("builds", nargs="+", metavar="NAME=BENCH")
    args = parser.parse_args()
    builds = [b.split("=", 1) for b in args.builds]
    if len(builds) < 2 or any(len(b) != 2 for b in builds):
        parser.error("name at least two builds as NAME=BENCH")

    results = defaultdict(lambda: defaultdict(list))
    cases = []
    for round_ in range(args.rounds):
        for name, bench in builds if round_ % 2 == 0 else reversed(builds):
            run = subprocess.run([bench, "--repeat", str(args.repeat)], capture_output=True, text=True)
            if run.returncode != 0:
                sys.exit(f"{bench}: {run.stderr.strip()}")
            for case, values in read_lines(run.stdout):
                if case not in cases:
                    cases.append(case)
                for what, value in values.items():
                    results[case][(name, what)].append(value)

    def median(case, name, what):
        values = results[case][(name, what)]
        return statistics.median(values) if values else float("nan")

    names = [name for name, _ in builds]
    print(f"Medians of {args.rounds} alternating runs of {args.repeat}, in ms; x: times the floor.")
    header = f"{'lifts':>6} {'window':>10} {'mode':<12} {'floor':>6} |"
    header += "".join(f" {'change ' + n:>14}" for n in names) + " " + f"{'x':>5} |"
    header += "".join(f" {'expose ' + n:>14}" for n in names) + " " + f"{'x':>5}"
    print(header)
    for case in cases:
        floors = [v for n in names for v in results[case][(n, "floor")]]
        floor = statistics.median(floors) if floors else float("nan")
        last = names[-1]
        row = f"{case} {floor:6.2f} |"
        row += "".join(f" {median(case, n, 'change'):14.2f}" for n in names)
        row += f" {median(case, last, 'change') / floor:5.1f} |"
        row += "".join(f" {median(case, n, 'expose'):14.2f}" for n in names)
        row += f" {median(case, last, 'expose') / floor:5.1f}"
        print(row)


if __name__ == "__main__":
    main()
