#!/usr/bin/python3
"""Measures the real game as a player runs it, on a virtual X server.

Builds the game, the window probe and the benchmarks (in build-bench/ unless
--build-dir says otherwise), then, for each of several runs, starts the game
under Xvfb, in an empty folder of its own (measure_game/run-N in the build
directory, which keeps the run's game.log), and measures:
  - milliseconds from exec to the window being mapped and to its first drawing
    that shows something (the probe skips an all-black window);
  - resident memory with a 49 x 49 mission shown (reached through the title
    face with the row and column sliders at their maximum, driven by xdotool);
  - CPU over 10 s idle on that game screen, its clock running;
  - CPU over 10 s while the pointer sweeps the board, about 100 moves a second;
  - for reference, the CPU of a window that only waits for events (the true
    floor under any program that sleeps when nothing is due) and of a bare
    loop that only wakes 60 times a second (the floor under any loop that
    ticks at 60 Hz on this machine);
and, from Google Benchmark inside one process, the cost of a full redraw of the
49 x 49 game screen, of the frame in which one click floods the whole board and
of building the honour roll of 5,000 records.

Prints every figure as the median of the runs beside its goal. It never fails
because a figure is slow; it exits non-zero only when it cannot measure.

Usage: bench/measure_game.py [--runs N] [--build-dir DIR] [--no-build]
"""

import argparse
import io
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent
WINDOW_NAME = "Zandorel"
WIDTH, HEIGHT = 1024, 700
STEP_TIMEOUT_SEC = 20.0
MEASURE_SEC = 10.0
SETTLE_SEC = 1.0
SWEEP_MOVES_PER_SEC = 100
# Google Benchmark reports a median only over repetitions.
MIN_BENCHMARK_REPETITIONS = 5

# Scene points (y up, as the game counts) and the colours that tell the screens.
CREATION_SIGNS = [((256, 369), (242, 193, 78)), ((120, 199), (168, 105, 58))]
TITLE_SIGNS = [((470, 39), (94, 189, 81)), ((960, 164), (247, 188, 79))]
GAME_SIGNS = [((30, 503), (227, 78, 62))]
COLOUR_TOLERANCE = 40

NAME_BOX = (512, 349)
CONFIRM = (512, 270)
# Each slider's track is 300 units wide, centred on x = 512.
ROW_SLIDER_Y = 165
COLUMN_SLIDER_Y = 135
SLIDER_LEFT_END_X = 370
DRAG_PAST_RIGHT_END_X = 1000
START = (512, 45)

# The board as the game screen shows it: 650 units square from (250, 55).
BOARD_LEFT, BOARD_BOTTOM, BOARD_SIDE = 250, 55, 650
BOARD_CELLS = 49
CLOSED_CELL = (98, 160, 211)

GOALS = {
    "mapped_ms": ("window mapped after exec", "ms", 90.0),
    "drawn_ms": ("first frame drawn after exec", "ms", 150.0),
    "rss_mib": ("resident memory, 49 x 49 mission shown", "MiB", 30.0),
    "idle_cpu": ("CPU idle on the game screen, clock running", "% of a core", 0.1),
    "wait_floor": ("  the true floor: a window waiting for events", "% of a core", None),
    "tick_floor": ("  for reference: a bare 60 Hz sleep loop", "% of a core", None),
    "sweep_cpu": ("CPU while the pointer sweeps 49 x 49", "% of a core", 5.0),
    "redraw_ms": ("full redraw of the 49 x 49 game screen", "ms CPU", 2.0),
    "flood_ms": ("frame of a click that floods 49 x 49", "ms CPU", 16.0),
    "honour_roll_ms": ("building the honour roll of 5,000 records", "ms CPU", 500.0),
}
IN_PROCESS_KEYS = {
    "BM_GameScreenFullRedraw": "redraw_ms",
    "BM_GameScreenFloodFillFrame": "flood_ms",
    "BM_HonourRollBuild5000": "honour_roll_ms",
}


class Unmeasurable(Exception):
    """Something the measurement needs did not happen."""


def say(text):
    print(f"measure_game: {text}", file=sys.stderr, flush=True)


# --- build ------------------------------------------------------------------

def build(build_dir):
    """Builds what the measurements run; its output goes to stderr, the report alone to stdout."""
    subprocess.run([str(ROOT / "tools" / "configure-build"), str(build_dir), "-DZANDOREL_TESTS=OFF",
                    "-DZANDOREL_BENCHMARKS=ON"], check=True, stdout=sys.stderr)


# --- the X server -----------------------------------------------------------

def start_xvfb():
    for display in range(150, 250):
        if Path(f"/tmp/.X{display}-lock").exists() or Path(f"/tmp/.X11-unix/X{display}").exists():
            continue
        server = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5.0
        while time.monotonic() < deadline and server.poll() is None:
            if Path(f"/tmp/.X11-unix/X{display}").exists():
                os.environ["DISPLAY"] = f":{display}"
                return server
            time.sleep(0.05)
        server.kill()
        server.wait()
    raise Unmeasurable("no free X display")


# --- looking at and driving the window --------------------------------------

def screenshot(window):
    png = subprocess.run(["import", "-window", window, "png:-"], check=True, capture_output=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGB")


def window_point(x, y):
    """A scene point as window pixels (the window's y runs down)."""
    return x, HEIGHT - 1 - y


def close_to(colour, expected):
    return all(abs(a - b) < COLOUR_TOLERANCE for a, b in zip(colour, expected))


def shows(image, signs):
    return all(close_to(image.getpixel(window_point(*point)), colour) for point, colour in signs)


def wait_for(window, signs, name, game):
    deadline = time.monotonic() + STEP_TIMEOUT_SEC
    while time.monotonic() < deadline:
        if game.poll() is not None:
            raise Unmeasurable(f"the game exited while waiting for the {name} screen")
        if shows(screenshot(window), signs):
            return
        time.sleep(0.1)
    raise Unmeasurable(f"the {name} screen did not appear within {STEP_TIMEOUT_SEC:.0f} s")


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def click(window, x, y):
    xdotool("mousemove", "--window", window, *window_point(x, y), "click", 1)


def drag_to_maximum(window, slider_y):
    y = window_point(0, slider_y)[1]
    xdotool("mousemove", "--window", window, SLIDER_LEFT_END_X, y, "mousedown", 1,
            "mousemove", "--window", window, (SLIDER_LEFT_END_X + DRAG_PAST_RIGHT_END_X) // 2, y,
            "mousemove", "--window", window, DRAG_PAST_RIGHT_END_X, y, "mouseup", 1)


def cells_across(image):
    """Closed cells counted along a line through the board's lower cells."""
    y = window_point(0, BOARD_BOTTOM + 3)[1]
    runs, inside = 0, False
    for x in range(BOARD_LEFT, BOARD_LEFT + BOARD_SIDE):
        closed = close_to(image.getpixel((x, y)), CLOSED_CELL)
        runs += closed and not inside
        inside = closed
    return runs


def reach_largest_mission(window, game):
    wait_for(window, CREATION_SIGNS, "hero creation", game)
    click(window, *NAME_BOX)
    time.sleep(0.2)
    xdotool("type", "--delay", 50, "Bench")
    click(window, *CONFIRM)
    wait_for(window, TITLE_SIGNS, "title", game)
    drag_to_maximum(window, ROW_SLIDER_Y)
    drag_to_maximum(window, COLUMN_SLIDER_Y)
    time.sleep(0.2)
    click(window, *START)
    wait_for(window, GAME_SIGNS, "game", game)
    time.sleep(SETTLE_SEC)
    across = cells_across(screenshot(window))
    if abs(across - BOARD_CELLS) > 2:
        raise Unmeasurable(f"the mission shows about {across} columns, not {BOARD_CELLS}")


def sweep_path(seconds):
    """Moves back and forth across the board, row by row of cells."""
    pitch = BOARD_SIDE / BOARD_CELLS
    top = window_point(0, BOARD_BOTTOM + BOARD_SIDE - pitch)[1]
    bottom = window_point(0, BOARD_BOTTOM + pitch)[1]
    columns = [round(BOARD_LEFT + pitch * (i + 0.5)) for i in range(BOARD_CELLS)]
    points, y, step = [], top, round(pitch)
    while len(points) < seconds * SWEEP_MOVES_PER_SEC:
        row = columns if (y - top) // step % 2 == 0 else columns[::-1]
        points.extend((x, y) for x in row)
        y = top if y + step > bottom else y + step
    return points[:round(seconds * SWEEP_MOVES_PER_SEC)]


def sweep(window, seconds):
    chain = []
    for x, y in sweep_path(seconds):
        chain += ["mousemove", "--window", window, x, y, "sleep", 1.0 / SWEEP_MOVES_PER_SEC]
    xdotool(*chain)


# --- reading the process ----------------------------------------------------

def cpu_ns(pid):
    """Nanoseconds on a CPU, summed over the process's threads."""
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            continue  # a thread that ended meanwhile
    return total


def cpu_percent_during(pid, action):
    before_cpu, before = cpu_ns(pid), time.monotonic_ns()
    action()
    after_cpu, after = cpu_ns(pid), time.monotonic_ns()
    return 100.0 * (after_cpu - before_cpu) / (after - before)


def resident_mib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024.0
    raise Unmeasurable("no resident size in /proc")


# --- one run of the real game -----------------------------------------------

def fresh_folder(path):
    """An empty working folder for one run of the game. The game keeps its hero
    (Hero.save) where it starts, and a hero kept by an earlier run makes the
    creation face ask whether to abandon it, so the title never shows."""
    shutil.rmtree(path, ignore_errors=True)
    path.mkdir(parents=True)
    return path


def start_game(build_dir, workdir):
    """Starts the game through the probe; the game's own output goes to game.log."""
    with open(workdir / "game.log", "a") as log:
        probe = subprocess.run([str(build_dir / "bench" / "zandorel_window_probe"), WINDOW_NAME,
                                str(STEP_TIMEOUT_SEC), str(build_dir / "zandorel")],
                               cwd=workdir, stdout=subprocess.PIPE, stderr=log, text=True)
    if probe.returncode != 0:
        raise Unmeasurable(f"the window probe failed (see {workdir / 'game.log'})")
    fields = dict(part.split("=", 1) for part in probe.stdout.split())
    return int(fields["pid"]), fields["window"], float(fields["mapped_ms"]), float(fields["drawn_ms"])


class GameProcess:
    """The started game as a process we can poll and end (it is not our child)."""

    def __init__(self, pid):
        self.pid = pid

    def poll(self):
        """None while it runs, as Popen.poll says."""
        try:
            state = Path(f"/proc/{self.pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
        except (FileNotFoundError, ProcessLookupError):
            return 0
        return 0 if state == "Z" else None

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + 5.0
        while self.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        if self.poll() is None:
            os.kill(self.pid, signal.SIGKILL)


def measure_run(build_dir, workdir):
    pid, window, mapped_ms, drawn_ms = start_game(build_dir, workdir)
    game = GameProcess(pid)
    try:
        reach_largest_mission(window, game)
        figures = {"mapped_ms": mapped_ms, "drawn_ms": drawn_ms, "rss_mib": resident_mib(pid)}
        figures["idle_cpu"] = cpu_percent_during(pid, lambda: time.sleep(MEASURE_SEC))
        figures["sweep_cpu"] = cpu_percent_during(pid, lambda: sweep(window, MEASURE_SEC))
        if game.poll() is not None:
            raise Unmeasurable("the game exited during the measurement")
    finally:
        game.end()
    figures["wait_floor"] = floor(build_dir, "zandorel_wait_floor")
    figures["tick_floor"] = floor(build_dir, "zandorel_tick_floor")
    return figures


def floor(build_dir, probe_name):
    """The CPU of a probe that does nothing for MEASURE_SEC, as it reports it."""
    probe = subprocess.run([str(build_dir / "bench" / probe_name), str(MEASURE_SEC)],
                           check=True, capture_output=True, text=True)
    return float(probe.stdout.strip().split("=", 1)[1])


# --- Google Benchmark inside the process ------------------------------------

def in_process_figures(build_dir, runs):
    # A benchmark with a fixed iteration count is named "NAME/iterations:N".
    result = subprocess.run([str(build_dir / "bench" / "zandorel_bench"),
                             "--benchmark_filter=^(" + "|".join(IN_PROCESS_KEYS) + ")(/.*)?$",
                             f"--benchmark_repetitions={max(runs, MIN_BENCHMARK_REPETITIONS)}",
                             "--benchmark_format=json"],
                            check=True, capture_output=True, text=True)
    medians = {}
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("aggregate_name") != "median":
            continue
        key = IN_PROCESS_KEYS[entry["run_name"].split("/", 1)[0]]
        medians[key] = entry["cpu_time"] * {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[entry["time_unit"]]
    if len(medians) != len(IN_PROCESS_KEYS):
        raise Unmeasurable("the in-process benchmarks reported nothing")
    return medians


# --- report -----------------------------------------------------------------

def report(per_run, in_process, runs):
    print(f"Zandorel under Xvfb, medians of {runs} run(s) "
          f"(audio driver: {os.environ.get('SDL_AUDIODRIVER', 'default')}, load before: "
          f"{os.getloadavg()[0]:.2f})")
    print(f"{'figure':<46} {'median':>9}  {'unit':<12} {'goal':>8}  {'':<6} runs")
    for key, (name, unit, goal) in GOALS.items():
        from_runs = key in per_run[0]
        median = statistics.median(run[key] for run in per_run) if from_runs else in_process[key]
        verdict = "" if goal is None else ("met" if median <= goal else "missed")
        goal_text = "" if goal is None else f"<= {goal:g}"
        shown = " ".join(f"{run[key]:.2f}" for run in per_run) if from_runs else "(Google Benchmark median)"
        print(f"{name:<46} {median:>9.2f}  {unit:<12} {goal_text:>8}  {verdict:<6} {shown}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5, help="runs of the game (default 5)")
    parser.add_argument("--build-dir", type=Path, default=ROOT / "build-bench")
    parser.add_argument("--no-build", action="store_true", help="use the build directory as it is")
    args = parser.parse_args()
    build_dir = args.build_dir.resolve()
    if not args.no_build:
        build(build_dir)
    server = start_xvfb()
    try:
        per_run = []
        for run in range(args.runs):
            per_run.append(measure_run(build_dir, fresh_folder(build_dir / "measure_game" / f"run-{run + 1}")))
            say(f"run {run + 1} of {args.runs}: " + ", ".join(f"{k} {v:.2f}" for k, v in per_run[-1].items()))
    finally:
        server.terminate()
        server.wait()
    report(per_run, in_process_figures(build_dir, args.runs), args.runs)


if __name__ == "__main__":
    try:
        main()
    except Unmeasurable as problem:
        say(f"cannot measure: {problem}")
        sys.exit(1)
