#!/usr/bin/env python3
"""The real client in a window on Xvfb, clicked through to the Lua game.

    click_through.py BIN_DIR WORK_DIR

A first run against a development server of its own: the client reports its pressable buttons
(--print-buttons) and this script presses, with real pointer clicks through xdotool, each one the
sign-in and the consents ask for, until the client reports the game's first screen. Exit 77 (a
skip) only when Xvfb is not installed.
"""

import os
import queue
import shutil
import subprocess
import sys
import threading
import time

# The buttons a first run presses, by the last part of their path, wherever they appear.
WANTED = ("AgreeBtn", "LoginBtn", "ConfirmBtn")
SCREEN = (1280, 720)
DEADLINE = 150


def start_display():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
         "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        raise SystemExit("Xvfb did not start")
    return xvfb, ":" + number


def start_server(bin_dir, work):
    folder = os.path.join(work, "server")
    os.makedirs(folder, exist_ok=True)
    deployment = os.path.join(folder, "deployment.json")
    release = os.path.join(bin_dir, "..", "content", "sample", "release-next")
    offered = ["--release", release] if os.path.isdir(release) else []
    server = subprocess.Popen([os.path.join(bin_dir, "farm-devserver"), "--dir", folder] + offered,
                              stdout=subprocess.DEVNULL)
    for _ in range(300):
        if os.path.exists(deployment) and os.path.getsize(deployment) > 0:
            return server, deployment
        if server.poll() is not None:
            break
        time.sleep(0.1)
    raise SystemExit("the development server did not start")


def click(display, x, y):
    env = dict(os.environ, DISPLAY=display)
    # Screen points count from the bottom left; the window fills the screen from its top left.
    subprocess.run(["xdotool", "mousemove", str(x), str(SCREEN[1] - y), "click", "1"], env=env,
                   check=True)


def main():
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed: skipped")
        return 77
    if not shutil.which("xdotool"):
        raise SystemExit("xdotool is not installed")
    bin_dir, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    xvfb, display = start_display()
    server, deployment = start_server(bin_dir, work)
    client = None
    try:
        client = subprocess.Popen(
            [os.path.join(bin_dir, "farm-client"), "--deployment", deployment, "--data-dir",
             os.path.join(work, "data"), "--until-game", "--seconds", str(DEADLINE), "--timings",
             "--print-buttons"],
            env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE,
            stderr=open(os.path.join(work, "client.log"), "w"), text=True, bufsize=1)
        # The client's lines come through a thread of their own: a select on the pipe would not
        # see lines that an earlier read had already taken into the stream's buffer.
        lines = queue.Queue()

        def read_lines():
            for line in client.stdout:
                lines.put(line)
            lines.put("")

        threading.Thread(target=read_lines, daemon=True).start()
        pressed, shown, windowed = [], [], False
        last_press = 0.0
        buttons = []
        began = time.monotonic()
        end = began + DEADLINE + 10
        # What happened when, seconds from the start, for the report of a failed run.
        history = []
        while time.monotonic() < end:
            try:
                line = lines.get(timeout=0.5)
            except queue.Empty:
                line = None
            if line is not None:
                if not line:
                    break
                line = line.strip()
                if line == "first-frame":
                    windowed = True
                elif line.startswith("game-shown"):
                    shown.append(line)
                    break
                elif line.startswith("buttons:"):
                    buttons = [part.strip() for part in line[len("buttons:"):].split("|") if part.strip()]
                    last_press = 0.0
                    history.append(f"{time.monotonic() - began:.1f} s {line}")
            # A press that a covering overlay took is made again after a while.
            if windowed and buttons and time.monotonic() - last_press > 2.0:
                # The last one listed is drawn last, on top of any panel below it.
                for entry in reversed(buttons):
                    path, at = entry.rsplit("@", 1)
                    if path.rsplit("/", 1)[-1] in WANTED:
                        x, y = (int(v) for v in at.split(","))
                        click(display, x, y)
                        pressed.append(path)
                        last_press = time.monotonic()
                        history.append(f"{last_press - began:.1f} s pressed {path}")
                        break
        client.wait(timeout=30)
        print("pressed:", ", ".join(pressed) or "nothing")
        if not shown:
            print("the game's first screen did not come up; the client's log ends:")
            with open(os.path.join(work, "client.log"), errors="replace") as log:
                print("".join(log.readlines()[-40:]), end="")
            print("what happened:", *history, sep="\n  ")
            return 1
        print(shown[0])
        return 0
    finally:
        for process in (client, server, xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    sys.exit(main())
