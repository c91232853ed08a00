"""Prints each read and write of the game INI files as a ratio to its floor from the same run.

Usage: ratios.py results.json (Google Benchmark's JSON output, with repetitions: medians are used).

Reads are read against one read() of the same files, writes against copy + fsync + rename.
Wall time includes waiting for the disk, which the fsyncs make long and unsteady on a shared
machine; CPU time is the work itself, so both ratios are shown.
"""
import json
import sys


def main(path):
    results = json.load(open(path))["benchmarks"]
    # Medians when the run repeated; the single figures otherwise.
    rows = [b for b in results if b.get("aggregate_name") == "median"]
    key = "run_name"
    if not rows:
        rows, key = [b for b in results if b.get("run_type") == "iteration"], "name"
    wall = {b[key]: b["real_time"] for b in rows}
    cpu = {b[key]: b["cpu_time"] for b in rows}
    unit = results[0].get("time_unit", "us")
    print(f"{'measurement (medians, ' + unit + ')':<40}{'wall':>10}{'floor':>10}{'ratio':>8}"
          f"{'CPU':>10}{'floor':>10}{'ratio':>8}")
    for name in sorted(wall, key=lambda n: (n.split("/")[0], [int(a.split(":")[1]) for a in n.split("/")[1:]])):
        kind, *args = name.split("/")
        if kind == "Read":
            floor = "ReadFloor/" + "/".join(a for a in args if not a.startswith("settings:"))
        elif kind == "Write":
            floor = "WriteFloor/" + "/".join(args)
        else:
            continue
        if floor in wall:
            print(f"{name:<40}{wall[name]:>10.1f}{wall[floor]:>10.1f}{wall[name] / wall[floor]:>7.2f}x"
                  f"{cpu[name]:>10.1f}{cpu[floor]:>10.1f}{cpu[name] / cpu[floor]:>7.2f}x")
    print("floors: ReadFloor = one read() of each file; WriteFloor = copy + fsync + rename")
    # The catalogue's size: the full one against one of 10 settings, same file.
    for name, time in sorted(wall.items()):
        if name.startswith("Read/") and name.endswith("settings:99"):
            small = wall.get(name[: -len("99")] + "10")
            if small:
                print(f"{name + ' vs 10 settings':<68}{time / small:>7.2f}x")


if __name__ == "__main__":
    main(sys.argv[1])
