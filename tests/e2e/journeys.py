#!/usr/bin/env python3
"""Whole-program journeys: the real executable in a real X server (Xvfb, with a small window
manager for close events), driven by xdotool, its effects read from the files it writes and
from the report log of the report service (nginx with the shipped configuration, on loopback).

    journeys.py <build folder> <source folder>

Every journey runs in a fresh working folder made from the demo set-up. The screen is 800 x 600,
the size a first run opens the main window at, so the controls stand where the layout rule
puts them for that size.
"""
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build"
SOURCE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else "."
PROGRAM = os.path.join(BUILD, "quorvane")
REPORT_SERVICE = os.path.join(BUILD, "quorvane-nginx-loopback")
FALLOUT_INI = os.path.join("Profile", "Documents", "My Games", "FalloutNV", "Fallout.ini")
PREFS_INI = os.path.join("Profile", "Documents", "My Games", "FalloutNV", "FalloutPrefs.ini")
DEFAULT_INI = os.path.join("Game", "Fallout New Vegas", "Fallout_default.ini")
GAME_FILES = (FALLOUT_INI, PREFS_INI, DEFAULT_INI)
# A player's files: Fallout.ini tuned by hand (UTF-8 mark, LF and CR LF lines, comments after
# values, menu-cursor lines, no break after the last line), FalloutPrefs.ini disagreeing with it.
PLAYER_FILES = os.path.join(SOURCE, "tests", "gameconfig", "fixtures", "player")

# Where the controls stand at 800 x 600 (client coordinates = screen coordinates here).
def category_button(i):
    return (73, 94 + 40 * i)
SETTINGS_BUTTON = (73, 77 + 388 + 15)
PRESETS_BUTTON = (73, 77 + 428 + 15)
APPLY_BUTTON = (73, 77 + 468 + 20)
LIST_TOP_ROW = (250, 112)
SLIDER_LEFT_END = (496 + 7, 109 + 12)     # the handle of a slider at its lowest position
SLIDER_RIGHT_END = (496 + 226, 109 + 12)
ON_BUTTON = (569 + 40, 105 + 15)
OFF_BUTTON = (646 + 40, 105 + 15)


class Display:
    """Xvfb and, unless asked otherwise, a window manager for the whole run."""

    def __init__(self, size="800x600", window_manager=True):
        self.number = self._free_display()
        self.name = ":%d" % self.number
        self.xvfb = subprocess.Popen(["Xvfb", self.name, "-screen", "0", size + "x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait_for(lambda: self.run(["xdotool", "getdisplaygeometry"]).returncode == 0, "Xvfb")
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(["matchbox-window-manager", "-use_titlebar", "no"], env=self.env(),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    @staticmethod
    def _free_display():
        for number in range(90, 200):
            if not os.path.exists("/tmp/.X%d-lock" % number) and not os.path.exists("/tmp/.X11-unix/X%d" % number):
                return number
        raise RuntimeError("no free X display")

    def env(self, extra=None):
        env = dict(os.environ, DISPLAY=self.name)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra or {})
        return env

    def run(self, args):
        return subprocess.run(args, env=self.env(), capture_output=True, text=True)

    @staticmethod
    def _wait_for(condition, what, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return
            time.sleep(0.1)
        raise RuntimeError("timed out waiting for " + what)

    def pixel(self, x, y):
        """The colour (r, g, b) of the screen at (x, y), read from an xwd dump of the root window."""
        dump = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), capture_output=True, check=True).stdout
        header = struct.unpack(">25I", dump[:100])
        header_size, byte_order, bits_per_pixel, line_bytes, colours = (header[0], header[7], header[11],
                                                                          header[12], header[19])
        size = bits_per_pixel // 8                              # 3 or 4 bytes, red in bits 16-23
        at = header_size + colours * 12 + y * line_bytes + x * size
        value = int.from_bytes(dump[at:at + size], "little" if byte_order == 0 else "big")
        return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)

    def close(self):
        for process in (self.wm, self.xvfb):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


class ReportService:
    """nginx with deploy/nginx's configuration on a free loopback port, for one journey."""

    def __init__(self):
        self.process = subprocess.Popen([REPORT_SERVICE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        port, self.log = self.process.stdout.readline().split()
        self.url = "http://127.0.0.1:%s/" % port

    def reports(self):
        """(id, text) of every usage report logged, in order."""
        time.sleep(0.2)  # nginx logs a request just after answering it
        if not os.path.exists(self.log):
            return []
        with open(self.log) as log:
            return [tuple(line.split()[1:3]) for line in log if line.strip()]

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()


class SilentServer:
    """Takes connections and never answers: the kernel accepts them, nobody reads."""

    def __init__(self):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(64)
        self.url = "http://127.0.0.1:%d/" % self.socket.getsockname()[1]

    def close(self):
        self.socket.close()


DISPLAY = None


def setUpModule():
    global DISPLAY
    DISPLAY = Display()


def tearDownModule():
    DISPLAY.close()


class Journey(unittest.TestCase):
    """One program run in a fresh working folder made from the demo set-up."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="quorvane-e2e-%s-" % self._testMethodName)
        shutil.copytree(os.path.join(SOURCE, "demo"), self.folder, dirs_exist_ok=True)
        shutil.copytree(os.path.join(SOURCE, "data", "Data"), os.path.join(self.folder, "Data"), dirs_exist_ok=True)
        pictures = os.path.join(BUILD, "pictures", "Data")
        if os.path.isdir(pictures):
            shutil.copytree(pictures, os.path.join(self.folder, "Data"), dirs_exist_ok=True)
        self.server = ReportService()
        self.program = None
        self.problems_before = self._problems()

    def _problems(self):
        result = self._outcome.result
        return len(result.failures) + len(result.errors)

    def tearDown(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self.server.close()
        if self._problems() == self.problems_before:
            shutil.rmtree(self.folder, ignore_errors=True)
        else:
            print("journey folder kept:", self.folder, file=sys.stderr)

    # --- the program -------------------------------------------------------------------------

    display = None  # the X server of this journey: the shared one unless a journey brings its own

    def start(self, program=PROGRAM, cwd=None, **environment):
        """Starts the program in the journey's folder (or `cwd`); the journey then follows this
        instance."""
        environment.setdefault("QUORVANE_REPORT_URL", self.server.url)
        # The program's work files, and what Qt keeps of its file dialogs, stay in the journey's
        # folder, out of the shared temporary folder and the user's own settings.
        environment.setdefault("TMPDIR", self.path("tmp"))
        environment.setdefault("XDG_CONFIG_HOME", self.path("config"))
        for variable in ("TMPDIR", "XDG_CONFIG_HOME"):
            os.makedirs(environment[variable], exist_ok=True)
        self.program = subprocess.Popen([program], cwd=cwd or self.folder, env=(self.display or DISPLAY).env(environment),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def window(self, title="Quorvane", seconds=30):
        """The id of the first visible window with exactly this title, once it is mapped."""
        end = time.time() + seconds
        while time.time() < end:
            found = (self.display or DISPLAY).run(["xdotool", "search", "--onlyvisible", "--name",
                                                   "^%s$" % re.escape(title)])
            ids = found.stdout.split()
            if ids:
                time.sleep(0.5)  # let the first pass of the loop lay the window out
                return ids[0]
            if self.program.poll() is not None:
                self.fail("the program ended (code %s) before showing %r" % (self.program.returncode, title))
            time.sleep(0.1)
        self.fail("no window %r" % title)

    def windows_named(self, title):
        found = DISPLAY.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)])
        return found.stdout.split()

    def wait_for(self, condition, what, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return
            time.sleep(0.1)
        self.fail("timed out waiting for " + what)

    def wait_gone(self, window):
        self.wait_for(lambda: DISPLAY.run(["xdotool", "getwindowname", window]).returncode != 0,
                      "window %s to close" % window)

    def click_in(self, window, point, button=1):
        """A click at `point` in the client coordinates of `window`."""
        DISPLAY.run(["xdotool", "mousemove", "--sync", "--window", window, str(point[0]), str(point[1]),
                     "click", str(button)])
        time.sleep(0.3)

    def choose_file(self, title, path):
        """Answers the file dialog titled `title` by typing the path."""
        self.window(title)
        self.keys("ctrl+a")
        self.type(path)
        self.keys("Return")
        time.sleep(0.3)

    def click(self, point, button=1):
        DISPLAY.run(["xdotool", "mousemove", "--sync", str(point[0]), str(point[1]), "click", str(button)])
        time.sleep(0.3)

    def drag(self, start, end):
        DISPLAY.run(["xdotool", "mousemove", "--sync", str(start[0]), str(start[1]), "mousedown", "1"])
        for step in range(1, 6):
            x = start[0] + (end[0] - start[0]) * step // 5
            y = start[1] + (end[1] - start[1]) * step // 5
            DISPLAY.run(["xdotool", "mousemove", "--sync", str(x), str(y)])
            time.sleep(0.05)
        DISPLAY.run(["xdotool", "mouseup", "1"])
        time.sleep(0.3)

    def keys(self, *names):
        DISPLAY.run(["xdotool", "key", "--delay", "80"] + list(names))
        time.sleep(0.3)

    def type(self, text):
        DISPLAY.run(["xdotool", "type", "--delay", "30", text])
        time.sleep(0.3)

    def close_window(self, title="Quorvane"):
        DISPLAY.run(["wmctrl", "-c", title])

    @staticmethod
    def stacking():
        """The managed windows from the bottom to the top of the stack."""
        found = DISPLAY.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
        return [int(number, 16) for number in re.findall(r"0x[0-9a-fA-F]+", found)]

    @staticmethod
    def transient_for(window):
        found = DISPLAY.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"]).stdout
        match = re.search(r"window id # (0x[0-9a-fA-F]+)", found)
        return int(match.group(1), 16) if match else None

    def assert_above(self, upper, lower):
        order = self.stacking()
        self.assertIn(int(upper), order)
        self.assertIn(int(lower), order)
        self.assertGreater(order.index(int(upper)), order.index(int(lower)), order)

    def wait_for_exit(self, seconds=40):
        try:
            return self.program.wait(seconds)
        except subprocess.TimeoutExpired:
            self.fail("the program did not end")

    # --- files ---------------------------------------------------------------------------------

    def path(self, relative):
        return os.path.join(self.folder, relative)

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def prefs(self):
        """QRZprefs.ini as a dict of its keys."""
        text = self.read("QRZprefs.ini").decode("latin-1")
        return dict(line.split(" = ", 1) for line in text.split("\r\n") if " = " in line)

    def game_file_bytes(self):
        return {name: self.read(name) for name in GAME_FILES}

    def select_loaded_area(self):
        """Opens "View distance" and its first setting, "Loaded area" (uGridsToLoad, 5 to 11)."""
        self.click(category_button(2))
        self.click(LIST_TOP_ROW)
        self.keys("Home")

    def write_normal_start_prefs(self, **overrides):
        keys = {"Width": "800", "Height": "600", "UseFontName": "Segoe UI", "UseFontSize": "10",
                "Config1": FALLOUT_INI.replace("/", "\\"), "Config2": PREFS_INI.replace("/", "\\"),
                "Config3": DEFAULT_INI.replace("/", "\\"), "GamePath": "", "BP_Save": "0", "BP_Exit": "0",
                "Tip1Given": "0", "ID": "31337"}
        keys.update(overrides)
        with open(self.path("QRZprefs.ini"), "wb") as f:
            f.write("".join("%s = %s\r\n" % item for item in keys.items()).encode("latin-1"))

    def use_player_files(self):
        """Puts the player's files in place of the demo's, dated three days ago."""
        three_days_ago = time.time() - 3 * 24 * 3600
        for name in GAME_FILES:
            shutil.copyfile(os.path.join(PLAYER_FILES, os.path.basename(name)), self.path(name))
            os.utime(self.path(name), (three_days_ago, three_days_ago))
        return {name: (self.read(name), os.stat(self.path(name)).st_mtime_ns) for name in GAME_FILES}

    def select_full_screen(self):
        """Opens "Full screen" (bFull Screen, ON in Fallout.ini, OFF in FalloutPrefs.ini), the
        second row of "Display", the category shown first."""
        self.click(LIST_TOP_ROW)
        self.keys("Home")
        self.keys("Down")

    @staticmethod
    def changed_lines(before, after):
        """Lines of `after` that are not at the same place in `before`, when the line count kept."""
        old, new = before.split(b"\r\n"), after.split(b"\r\n")
        if len(old) != len(new):
            return None
        return [(a, b) for a, b in zip(old, new) if a != b]


class Journeys(Journey):
    def test_editing_with_keyboard_and_mouse(self):
        self.write_normal_start_prefs()
        before = {name: self.read(name) for name in GAME_FILES}
        self.start()
        self.window()
        self.click(category_button(2))        # "View distance"
        self.click(LIST_TOP_ROW)
        self.keys("Home")                      # "Loaded area" (uGridsToLoad), a slider from 5 to 11
        self.drag(SLIDER_LEFT_END, SLIDER_RIGHT_END)  # the mouse drags it to 11
        self.keys("Left")                      # and the keyboard takes it one step back
        self.click(APPLY_BUTTON)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)

        for name in GAME_FILES:
            changed = self.changed_lines(before[name], self.read(name))
            self.assertIsNotNone(changed, name)
            for old, new in changed:
                self.assertTrue(old.lower().startswith(b"ugridstoload=") and new.startswith(b"uGridsToLoad="),
                                (name, old, new))
        changed = self.changed_lines(before[FALLOUT_INI], self.read(FALLOUT_INI))
        self.assertEqual(len(changed), 1)
        self.assertEqual(changed[0][1], b"uGridsToLoad=10")

    def test_apply_without_a_change_leaves_a_players_files_untouched(self):
        self.write_normal_start_prefs()
        before = self.use_player_files()
        self.start()
        self.window()
        self.select_full_screen()
        self.click(ON_BUTTON)                  # already ON: enables Apply all the same
        self.click(APPLY_BUTTON)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        for name in GAME_FILES:
            self.assertEqual(self.read(name), before[name][0], name)
            self.assertEqual(os.stat(self.path(name)).st_mtime_ns, before[name][1], name)

    def test_apply_of_one_change_alters_only_its_lines_in_a_players_files(self):
        self.write_normal_start_prefs()
        before = self.use_player_files()
        self.start()
        self.window()
        self.select_full_screen()
        self.click(OFF_BUTTON)
        self.click(APPLY_BUTTON)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        expected = {
            FALLOUT_INI: before[FALLOUT_INI][0].replace(b"\nbFull Screen=1\n", b"\nbFull Screen=0\n"),
            PREFS_INI: before[PREFS_INI][0],  # held OFF already: not written
            DEFAULT_INI: before[DEFAULT_INI][0].replace(b"\nbFull Screen=1\r\n", b"\nbFull Screen=0\r\n"),
        }
        for name in GAME_FILES:
            self.assertEqual(self.read(name), expected[name], name)
        self.assertEqual(os.stat(self.path(PREFS_INI)).st_mtime_ns, before[PREFS_INI][1])

    def test_exit_sends_one_time_report(self):
        self.write_normal_start_prefs(ID="4711")
        self.start()
        self.window()
        time.sleep(1.0)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        reports = self.server.reports()
        self.assertEqual(len(reports), 1, reports)
        self.assertEqual(reports[0][0], "4711")
        self.assertRegex(reports[0][1], r"^TIME-\d+\.\d$")

    def test_first_run_finds_everything(self):
        before = self.game_file_bytes()
        self.start()
        self.window()
        time.sleep(1.0)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)

        text = self.read("QRZprefs.ini").decode("latin-1")
        lines = text.split("\r\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual([line.split(" = ")[0] for line in lines[:-1]],
                         ["Width", "Height", "UseFontName", "UseFontSize", "Config1", "Config2", "Config3",
                          "GamePath", "BP_Save", "BP_Exit", "Tip1Given", "ID"])
        prefs = self.prefs()
        self.assertEqual((prefs["Width"], prefs["Height"], prefs["UseFontName"], prefs["UseFontSize"]),
                         ("800", "600", "Segoe UI", "10"))
        self.assertTrue(prefs["Config1"].endswith("Fallout.ini"), prefs)
        self.assertTrue(prefs["GamePath"].endswith("FalloutNV.exe"), prefs)
        self.assertTrue(0 <= int(prefs["ID"]) <= 999999)
        for slot, name in enumerate(GAME_FILES, start=1):
            self.assertEqual(self.read(os.path.join("Presets", "First-time backup.P%d" % slot)), before[name])
        reports = self.server.reports()
        self.assertEqual(reports[0], ("0", "OK"))
        self.assertEqual(len(reports), 2, reports)
        self.assertEqual(reports[1][0], prefs["ID"])
        self.assertTrue(reports[1][1].startswith("TIME-"))

    def test_first_run_without_hints_uses_the_setup_window(self):
        os.remove(self.path("SetupInfo.ini"))
        self.start()
        setup = self.window()
        for box, name in enumerate(GAME_FILES):
            self.click_in(setup, (29 + 476 + 45, 150 + 55 * box + 20))
            self.choose_file(os.path.basename(name), self.path(name))
        self.click_in(setup, (500 + 55, 344 + 18))
        self.wait_gone(setup)
        self.window()
        time.sleep(1.0)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        prefs = self.prefs()
        self.assertEqual([prefs["Config1"], prefs["Config2"], prefs["Config3"]], [self.path(n) for n in GAME_FILES])
        texts = [text for _, text in self.server.reports()]
        self.assertEqual(texts[0], "Miss-1-1-1")
        self.assertTrue(texts[-1].startswith("TIME-"))

    def test_preset_keeps_pending_changes_and_loads_them_back(self):
        self.write_normal_start_prefs()
        self.start()
        self.window()
        self.select_loaded_area()
        self.drag(SLIDER_LEFT_END, SLIDER_RIGHT_END)          # 11, not applied
        self.click(PRESETS_BUTTON)
        presets = self.window("Presets")
        self.click_in(presets, (25 + 165, 296 + 13))
        self.keys("ctrl+a")
        self.type("Journey")
        self.click_in(presets, (371 + 47, 294 + 15))          # Create
        self.window("Create preset")
        self.keys("alt+y")                                      # include the unsaved change
        time.sleep(0.5)
        self.close_window("Presets")
        self.drag(SLIDER_RIGHT_END, SLIDER_LEFT_END)          # back to 5
        self.click(PRESETS_BUTTON)
        presets = self.window("Presets")
        self.click_in(presets, (25 + 100, 50 + 34))            # the preset's row
        self.click_in(presets, (371 + 47, 49 + 15))            # Load
        self.wait_gone(presets)                                 # loading closes the window
        self.click(APPLY_BUTTON)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertIn(b"\r\nuGridsToLoad=11\r\n", self.read(FALLOUT_INI))
        self.assertIn(b"\r\nuGridsToLoad=11\r\n", self.read(os.path.join("Presets", "Journey.P1")))

    def test_settings_window_points_fallout_ini_elsewhere(self):
        self.write_normal_start_prefs()
        elsewhere = self.path(os.path.join("Elsewhere", "Fallout.ini"))
        os.makedirs(os.path.dirname(elsewhere))
        shutil.copyfile(self.path(FALLOUT_INI), elsewhere)
        original = self.read(FALLOUT_INI)
        self.start()
        self.window()
        self.click(SETTINGS_BUTTON)
        settings = self.window("Settings")
        self.click_in(settings, (30 + 261, 60 + 12))
        self.keys("ctrl+a")
        self.type(elsewhere)
        self.click_in(settings, (448 + 45, 347 + 15))          # OK
        self.wait_gone(settings)
        self.assertEqual(self.prefs()["Config1"], elsewhere)
        self.select_loaded_area()
        self.drag(SLIDER_LEFT_END, SLIDER_RIGHT_END)
        self.click(APPLY_BUTTON)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertIn(b"\r\nuGridsToLoad=11\r\n", self.read(elsewhere))
        self.assertEqual(self.read(FALLOUT_INI), original)

    def test_read_only_fallout_ini_is_written_and_left_writable(self):
        self.write_normal_start_prefs()
        os.chmod(self.path(FALLOUT_INI), 0o444)
        self.start()
        self.window()
        self.select_loaded_area()
        self.drag(SLIDER_LEFT_END, SLIDER_RIGHT_END)
        self.click(APPLY_BUTTON)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertIn(b"\r\nuGridsToLoad=11\r\n", self.read(FALLOUT_INI))
        self.assertTrue(os.stat(self.path(FALLOUT_INI)).st_mode & 0o200)

    def test_missing_falloutprefs_brings_back_the_setup_window(self):
        self.write_normal_start_prefs(ID="77")
        os.remove(self.path(PREFS_INI))
        self.start()
        self.window()
        time.sleep(0.5)
        self.close_window()                                     # the setup window's close box ends the program
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertEqual(self.server.reports(), [("77", "Miss-0-1-0")])

    def test_taken_work_folder_name_does_not_block_saving(self):
        """Anyone may put something under the work folder's name; saving goes on elsewhere."""
        self.write_normal_start_prefs()
        temp = self.path("temp")
        os.makedirs(temp)
        blocker = os.path.join("temp", "quorvane-%d" % os.getuid())
        with open(self.path(blocker), "w") as f:
            f.write("not a folder")
        self.start(TMPDIR=temp)
        self.window()
        self.select_loaded_area()
        self.drag(SLIDER_LEFT_END, SLIDER_RIGHT_END)
        self.click(APPLY_BUTTON)
        time.sleep(0.5)
        self.assertEqual(self.windows_named("Error"), [])
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        self.assertIn(b"\r\nuGridsToLoad=11\r\n", self.read(FALLOUT_INI))
        self.assertEqual(self.read(blocker), b"not a folder")

    def test_presets_settings_and_their_messages_stay_above_the_window_that_opened_them(self):
        self.write_normal_start_prefs()
        self.start()
        main = self.window()
        self.click(PRESETS_BUTTON)
        presets = self.window("Presets")
        self.assertEqual(self.transient_for(presets), int(main))
        self.click_in(main, (400, 30))                          # the header of the main window
        self.assert_above(presets, main)
        # A message of the presets window is owned by it, not by the main window.
        self.click_in(presets, (25 + 165, 296 + 13))
        self.keys("ctrl+a")
        self.type("a/b")
        self.click_in(presets, (371 + 47, 294 + 15))          # Create: the name is refused
        error = self.window("Error")
        self.assertEqual(self.transient_for(error), int(presets))
        self.keys("Return")
        self.wait_gone(error)
        self.close_window("Presets")
        self.wait_gone(presets)

        self.click(SETTINGS_BUTTON)
        settings = self.window("Settings")
        self.assertEqual(self.transient_for(settings), int(main))
        self.click_in(main, (400, 30))
        self.assert_above(settings, main)
        self.close_window("Settings")
        self.wait_gone(settings)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)

    def test_keyboard_moves_from_the_list_to_the_slider_and_to_apply(self):
        self.write_normal_start_prefs()
        before = self.read(FALLOUT_INI)
        self.start()
        self.window()
        self.click(category_button(2))        # "View distance"
        self.click(LIST_TOP_ROW)               # "Loaded area", a slider from 5 to 11
        self.keys("Down", "Up")                # the arrows move the selection by rows, not by cells
        self.keys("Tab", "End")                # Tab reaches the slider, which goes to 11
        self.keys("shift+Tab", "shift+Tab")    # back past the list to Apply
        self.keys("space")
        time.sleep(0.5)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)
        changed = self.changed_lines(before, self.read(FALLOUT_INI))
        self.assertEqual([new for _, new in changed], [b"uGridsToLoad=11"])

    def test_keyboard_creates_a_preset_in_the_presets_window(self):
        self.write_normal_start_prefs()
        self.start()
        self.window()
        self.click(PRESETS_BUTTON)
        presets = self.window("Presets")
        # The list has the focus; with no row chosen Load, Save and Delete are off, so Tab goes
        # on to the name field and then to Create.
        self.keys("Tab", "ctrl+a")
        self.type("Keyboard")
        self.keys("Tab", "space")
        self.wait_for(lambda: os.path.exists(self.path(os.path.join("Presets", "Keyboard.P1"))), "the preset")
        self.close_window("Presets")
        self.wait_gone(presets)
        self.close_window()
        self.assertEqual(self.wait_for_exit(), 0)

    # --- a server that never answers -----------------------------------------------------------
    # Before, each report waited up to a minute per attempt on the window thread.

    def test_first_window_appears_at_once_while_the_server_is_silent(self):
        silent = SilentServer()
        try:
            started = time.time()
            self.start(QUORVANE_REPORT_URL=silent.url)          # a first run: "OK" goes out
            self.window(seconds=10)
            self.assertLess(time.time() - started, 10)
            self.click(SETTINGS_BUTTON)                         # the program answers meanwhile
            self.window("Settings", seconds=10)
            self.close_window()
            self.assertEqual(self.wait_for_exit(seconds=10), 0)
        finally:
            silent.close()

    def test_second_start_while_the_first_still_sends_its_exit_report(self):
        self.write_normal_start_prefs(ID="4711")
        silent = SilentServer()
        self.start(QUORVANE_REPORT_URL=silent.url)
        first = self.program
        try:
            self.window()
            time.sleep(0.5)
            self.close_window()
            self.wait_for(lambda: not self.windows_named("Quorvane"), "the first window to go")
            self.assertIsNone(first.poll())                     # still sending its exit report
            self.start()                                        # the second start reaches the service
            self.window(seconds=10)
            self.assertEqual(first.wait(10), 0)
            time.sleep(0.5)
            self.close_window()
            self.assertEqual(self.wait_for_exit(), 0)
        finally:
            silent.close()
            if first.poll() is None:
                first.kill()
                first.wait()
        self.assertEqual([report[0] for report in self.server.reports()], ["4711"])


def files_below(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, folders, files in os.walk(folder) for name in folders + files)


class InstalledProgram(Journey):
    """The program as a package installs it (cmake --install into a staging folder): its
    catalogue under a read-only prefix, the player's own files in the per-user data folder."""

    APP_ID = "io.github.quorvane.Quorvane"

    def install(self):
        """Stages the install; returns the prefix inside the staging folder, and the prefix."""
        with open(os.path.join(BUILD, "CMakeCache.txt")) as cache:
            prefix = re.search(r"^CMAKE_INSTALL_PREFIX:PATH=(.*)$", cache.read(), re.M).group(1)
        stage = os.path.join(self.folder, "stage")
        subprocess.run(["cmake", "--install", BUILD], env=dict(os.environ, DESTDIR=stage), check=True,
                       stdout=subprocess.DEVNULL)
        return stage + prefix, prefix

    def test_installed_program_reads_its_catalogue_from_the_prefix_and_writes_only_the_players_folder(self):
        staged, prefix = self.install()
        entry = os.path.join(staged, "share", "applications", self.APP_ID + ".desktop")
        expected = ["bin/quorvane", "share/quorvane/Data/Categories.ini", "share/quorvane/Data/Display.txt",
                    "share/icons/hicolor/scalable/apps/%s.svg" % self.APP_ID,
                    "share/metainfo/%s.metainfo.xml" % self.APP_ID, "share/applications/%s.desktop" % self.APP_ID]
        if os.path.isdir(os.path.join(BUILD, "pictures", "Data")):
            expected.append("share/quorvane/Data/Readme/mainw.jpg")
        for name in expected:
            self.assertTrue(os.path.isfile(os.path.join(staged, name)), name)
        self.assertEqual(subprocess.run(["desktop-file-validate", entry]).returncode, 0)
        with open(entry) as f:
            self.assertIn("\nExec=%s/bin/quorvane\n" % prefix, f.read())

        # A first start from an unrelated folder, finding the game through the hints in the
        # player's folder, which holds no catalogue of its own.
        data_home = os.path.join(self.folder, "data home")
        player = os.path.join(data_home, "quorvane")
        shutil.copytree(os.path.join(SOURCE, "demo"), player)
        elsewhere = os.path.join(self.folder, "elsewhere")
        os.makedirs(os.path.join(self.folder, "home"))
        os.mkdir(elsewhere)
        installed = files_below(staged)
        subprocess.run(["chmod", "-R", "a-w", staged], check=True)
        try:
            self.start(program=os.path.join(staged, "bin", "quorvane"), cwd=elsewhere,
                       HOME=os.path.join(self.folder, "home"), XDG_DATA_HOME=data_home)
            self.window()  # the main window: the catalogue was found (else its error comes)
            time.sleep(1.0)
            self.close_window()
            self.assertEqual(self.wait_for_exit(), 0)
        finally:
            subprocess.run(["chmod", "-R", "u+w", staged], check=True)
        self.assertEqual(files_below(staged), installed)
        self.assertEqual(os.listdir(elsewhere), [])
        self.assertTrue(os.path.isfile(os.path.join(player, "QRZprefs.ini")))
        self.assertTrue(os.path.isfile(os.path.join(player, "Presets", "First-time backup.P1")))


class NarrowWindows(Journey):
    """The main window resized by the program's user, in an X server without a window manager
    (which would hold the window at the screen's size)."""

    def setUp(self):
        super().setUp()
        self.display = Display(window_manager=False)

    def tearDown(self):
        super().tearDown()
        self.display.close()

    def test_play_button_is_drawn_at_every_width(self):
        self.write_normal_start_prefs()
        self.start()
        main = self.window()
        for width in (800, 760, 700, 620):
            self.display.run(["xdotool", "windowsize", "--sync", main, str(width), "600"])
            time.sleep(1.0)
            geometry = self.display.run(["xdotool", "getwindowgeometry", "--shell", main]).stdout
            values = dict(line.split("=") for line in geometry.split())
            x, y = int(values["X"]), int(values["Y"])
            self.assertEqual(int(values["WIDTH"]), width)
            left = width - width // 70 - 75                     # the Play button's left edge
            self.assertEqual(self.display.pixel(x + left + 5, y + 15 + 22), (32, 34, 34), width)
            self.assertEqual(self.display.pixel(x + left + 5, y + 15 + 9), (48, 52, 52), width)
        self.program.terminate()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
