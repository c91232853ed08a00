#!/usr/bin/env python3
"""The program's window against a one-label Qt program doing the same, alternating runs:

    window_bench.py <build folder> <source folder> [--program PATH] [--pairs N]
                    [--cpu-pairs N] [--seconds S] [--out results.json]

- start to the window's final pixels, and peak resident memory (first_pixels, on a virtual
  800 x 600 screen with a window manager, so both windows open at the main window's first size);
- CPU while idle, while the mouse moves over the window at 100 Hz (same screen), and while the
  window is resized continuously at 50 Hz, also with a setting open (a larger screen without a
  window manager, which would hold the window to the screen's size); pace_window moves the
  pointer or resizes the window on a fixed schedule.

CPU is the time the process's threads ran (/proc/<pid>/task/*/schedstat, checked against
utime + stime from /proc/<pid>/stat) over the time the mouse or the resizing ran. Every figure is a median over the runs, with its spread, and the ratio is read
against the one-label program from the same run, as the machine's load changes from minute to
minute.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


class Display:
    """Xvfb, with or without a window manager."""

    def __init__(self, size, window_manager):
        self.name = ":%d" % self._free_number()
        self.log = tempfile.TemporaryFile(mode="w+")  # what the server says when it fails
        self.processes = [subprocess.Popen(["Xvfb", self.name, "-screen", "0", size + "x24", "-nolisten", "tcp"],
                                           stdout=subprocess.DEVNULL, stderr=self.log)]
        deadline = time.time() + 20
        while self.run(["xdotool", "getdisplaygeometry"]).returncode != 0:
            if time.time() > deadline or self.processes[0].poll() is not None:
                raise RuntimeError("Xvfb %s did not start%s" % (self.name, self.trouble()))
            time.sleep(0.05)
        if window_manager:
            self.processes.append(subprocess.Popen(["matchbox-window-manager", "-use_titlebar", "no"],
                                                   env=self.env(), stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL))
            time.sleep(0.5)

    @staticmethod
    def _free_number():
        for number in range(420, 600):  # clear of the numbers the tests take
            if not os.path.exists("/tmp/.X%d-lock" % number) and not os.path.exists("/tmp/.X11-unix/X%d" % number):
                return number
        raise RuntimeError("no free X display")

    def env(self):
        env = dict(os.environ, DISPLAY=self.name)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        return env

    def run(self, args, **kwargs):
        return subprocess.run(args, env=self.env(), capture_output=True, text=True, **kwargs)

    def trouble(self):
        """What the server said, if it has ended."""
        if self.processes[0].poll() is None:
            return ""
        self.log.seek(0)
        return "\nXvfb %s ended (%s): %s" % (self.name, self.processes[0].returncode, self.log.read()[-1000:])

    def close(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def prepare_run_folder(source, build):
    """A working folder like scripts/run's: the demo set-up, the catalogue and its pictures."""
    folder = tempfile.mkdtemp(prefix="quorvane-window-bench-")
    shutil.copytree(os.path.join(source, "demo"), folder, dirs_exist_ok=True)
    shutil.copytree(os.path.join(source, "data", "Data"), os.path.join(folder, "Data"), dirs_exist_ok=True)
    pictures = os.path.join(build, "pictures", "Data")
    if os.path.isdir(pictures):
        shutil.copytree(pictures, os.path.join(folder, "Data"), dirs_exist_ok=True)
    return folder


def first_pixels(display, probe, program, folder):
    """(ms to final pixels, peak KiB) of one start, tried again when it could not reach the X
    server (see running)."""
    for attempt in range(3):
        result = display.run([probe, program], cwd=folder, timeout=60)
        fields = dict(item.split("=") for item in result.stdout.split())
        if result.returncode == 0 and fields.get("shown") == "1":
            return float(fields["ms"]), int(fields["rss_kb"])
        if "could not connect to display" not in result.stderr:
            break
        time.sleep(1.0)
    raise RuntimeError("%s did not show a window: %s%s" % (program, result.stderr.strip()[-300:], display.trouble()))


def cpu_seconds(pid):
    """(run time of all the process's threads from their schedstat, utime + stime from stat).
    stat counts in 10 ms ticks, too coarse for the 1-3 % of a core that moving the mouse costs;
    schedstat counts nanoseconds. Both are kept, the second as a check of the first."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    nanoseconds = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as schedstat:
                nanoseconds += int(schedstat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that just ended
    return nanoseconds / 1e9, ticks / TICKS


def running(display, program, folder):
    """Starts `program` and returns (process, id of its visible window) once it is shown. The
    window is found by its title, as not every program names its process on its window. A
    start that could not reach the X server is tried again: on a loaded machine a connection
    now and then fails at once."""
    title = "^One label$" if program.endswith("one_label") else "^Quorvane$"
    for attempt in range(3):
        process = subprocess.Popen([program], cwd=folder, env=display.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        end = time.time() + 30
        while time.time() < end and process.poll() is None:
            found = display.run(["xdotool", "search", "--onlyvisible", "--name", title]).stdout.split()
            if found:
                time.sleep(1.0)  # the first layout, pictures and fonts settle
                return process, found[0]
            time.sleep(0.1)
        process.kill()
        said = process.communicate()[1]
        if "could not connect to display" not in said:
            break
        time.sleep(1.0)
    raise RuntimeError("%s showed no window on %s: %s%s" % (program, display.name, said[-500:], display.trouble()))


def to_corner(window):
    """xdotool steps that put the window in the top left corner, so that it stays on the
    screen while it grows, and the pointer off it."""
    return ["windowmove", window, "0", "0", "mousemove", "1270", "1010"]


def open_a_setting(window):
    """Then clicks the first category and the first setting of its list (where they stand at
    800 x 600), so that the value controls show."""
    return to_corner(window)[:4] + [
        "sleep", "0.3", "mousemove", "--window", window, "73", "94", "click", "1", "sleep", "0.5",
        "mousemove", "--window", window, "250", "112", "click", "1", "sleep", "0.5",
        "mousemove", "1270", "1010"]


def cpu_while(display, program, folder, pace, activity, seconds, prepare=None):
    """Percent of one core the program used while `activity` ran (from schedstat and from stat),
    and the steps a second reached. `activity` is None (nothing) or ("move" or "resize", steps
    a second); `prepare(window)` gives xdotool steps to run before."""
    process, window = running(display, program, folder)
    try:
        if prepare:
            display.run(["xdotool"] + prepare(window), timeout=30)
            time.sleep(1.0)
        before, start = cpu_seconds(process.pid), time.monotonic()
        if activity:
            kind, hertz = activity
            reached = float(display.run([pace, kind, window, str(hertz), str(seconds)],
                                        timeout=10 * seconds + 30).stdout)
        else:
            time.sleep(seconds)
            reached = 0
        after, wall = cpu_seconds(process.pid), time.monotonic() - start
    finally:
        process.kill()
        process.wait()
    return 100.0 * (after[0] - before[0]) / wall, 100.0 * (after[1] - before[1]) / wall, reached


def spread(values):
    """(median, lowest, highest) of `values`."""
    return statistics.median(values), min(values), max(values)


def alternate(pairs, measure):
    """Runs measure(which) for the program and the baseline `pairs` times, taking turns first."""
    program, baseline = [], []
    for i in range(pairs):
        for which in (("program", "baseline") if i % 2 == 0 else ("baseline", "program")):
            (program if which == "program" else baseline).append(measure(which))
    return program, baseline


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("source")
    parser.add_argument("--program", help="the program to measure (default: <build>/quorvane)")
    parser.add_argument("--pairs", type=int, default=15, help="start-ups of each program")
    parser.add_argument("--cpu-pairs", type=int, default=5, help="CPU runs of each program and activity")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of one CPU run")
    parser.add_argument("--out", help="write every figure to this JSON file")
    parser.add_argument("--only", help="measure only these, comma-separated: start, idle, mouse, resize, "
                        "resize-open (default: all)")
    parser.add_argument("--baseline", help="measure against this program instead of the one-label program, "
                        "for example another build of the program")
    args = parser.parse_args()
    only = set(args.only.split(",")) if args.only else {"start", "idle", "mouse", "resize", "resize-open"}

    build = os.path.abspath(args.build)
    programs = {"program": os.path.abspath(args.program or os.path.join(build, "quorvane")),
                "baseline": os.path.abspath(args.baseline or os.path.join(build, "bench", "window", "one_label"))}
    probe = os.path.join(build, "bench", "window", "first_pixels")
    pace = os.path.join(build, "bench", "window", "pace_window")
    # The pictures made by the measured program's own build.
    folder = prepare_run_folder(os.path.abspath(args.source), os.path.dirname(programs["program"]))
    managed = Display("800x600", window_manager=True)
    bare = Display("1280x1024", window_manager=False)
    rows, raw = [], {}
    try:
        # One start of each, not counted: the program's first run in the folder writes its
        # preferences (as scripts/run's first start does), and both load into the page cache.
        for which in programs:
            first_pixels(managed, probe, programs[which], folder)

        def figure(name, unit, program, baseline):
            raw[name] = {"program": program, "one_label": baseline}
            p, b = spread(program), spread(baseline)
            ratios = sorted(x / y for x, y in zip(program, baseline) if y > 0)
            rows.append((name, unit, p, b, p[0] / b[0] if b[0] else None, ratios))

        if "start" in only:
            starts = alternate(args.pairs, lambda which: first_pixels(managed, probe, programs[which], folder))
            figure("start to final pixels", "ms", [s[0] for s in starts[0]], [s[0] for s in starts[1]])
            figure("peak resident memory", "MB", [s[1] / 1024 for s in starts[0]],
                   [s[1] / 1024 for s in starts[1]])

        rates, checks = {}, {}
        for key, name, display, activity, prepare in (
                ("idle", "CPU while idle", managed, None, None),
                ("mouse", "CPU while the mouse moves (100 Hz)", managed, ("move", 100), None),
                ("resize", "CPU while resizing (50 Hz)", bare, ("resize", 50), to_corner),
                ("resize-open", "CPU while resizing, a setting open", bare, ("resize", 50), open_a_setting)):
            if key not in only:
                continue
            runs = alternate(args.cpu_pairs, lambda which: cpu_while(display, programs[which], folder, pace,
                                                                     activity, args.seconds, prepare))
            figure(name, "% core", [r[0] for r in runs[0]], [r[0] for r in runs[1]])
            checks[name] = ([r[1] for r in runs[0]], [r[1] for r in runs[1]])
            rates[name] = statistics.median(r[2] for r in runs[0] + runs[1])
    finally:
        bare.close()
        managed.close()
        shutil.rmtree(folder, ignore_errors=True)

    against = "baseline (min-max)" if args.baseline else "one label (min-max)"
    print("%-36s%7s %22s %22s %8s  %s" % ("figure", "unit", "program (min-max)", against,
                                          "ratio", "ratio per pair (min-max)"))
    for name, unit, p, b, ratio, ratios in rows:
        per_pair = "%.2f-%.2f" % (ratios[0], ratios[-1]) if ratios else "-"
        shown = "%7.2fx" % ratio if b[0] else "      - "
        print("%-36s%7s %8.2f (%5.2f-%5.2f) %8.2f (%5.2f-%5.2f) %s  %s"
              % (name, unit, p[0], p[1], p[2], b[0], b[1], b[2], shown, per_pair))
    for name, (program, baseline) in checks.items():
        p, b = statistics.median(program), statistics.median(baseline)
        print("%s, from stat's 10 ms ticks: %.2f%% against %.2f%%%s%s"
              % (name, p, b, " (%.2fx)" % (p / b) if b else "",
                 ", %.0f steps a second reached" % rates[name] if rates[name] else ""))
    if args.out:
        with open(args.out, "w") as out:
            json.dump({"medians": {r[0]: {"program": r[2][0], "one_label": r[3][0], "ratio": r[4]} for r in rows},
                       "runs": raw}, out, indent=1)


if __name__ == "__main__":
    sys.exit(main())
