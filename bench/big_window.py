#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Real-window benchmark: Run Mode on a 4096 x 4096 soup fitted to the window.

Starts the real program on a private Xvfb display (openbox with --wm
openbox), makes the universe 4096 x 4096 through Options, Universe Size,
fills it half full (Edit, Random Fill, 50%), fits it to the window (F) and
runs it at the normal speed for --seconds. From the inspection snapshot it
reads the board's paints and the pixels they covered, and the Statistics
window's generation count, before and after; then it presses Esc and polls
until the mode reads Edit Mode. Prints one JSON line.

    python3 bench/big_window.py --program build/release/life [--seconds 5] [--wm openbox]

Targets: at least 30 board paints a second, Esc answered within 100 ms. The
Esc figure includes the snapshot's own round trip (a signal and a file).
"""

import argparse
import json
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "window"))
import dialog_helpers as dh  # noqa: E402
import harness  # noqa: E402

SIDE = 4096


def board(session):
    main = session.main_window(session.inspect())
    client = main["client"]
    return main.get("board", {}), client["width"] * client["height"]


def generation(session):
    return int(session.control_text(290, session.inspect()).replace(",", "") or 0)


def measure(program, seconds, wm):
    workroot = tempfile.mkdtemp(prefix="life-big-window-")
    display = harness.Display(workroot, wm)
    session = None
    try:
        display.start()
        session = harness.Session(display, program, workroot, "big_window")
        session.start()
        session.statistics_window()
        session.activate()
        dh.choose_from_menu(session, "alt+o", "&Options", "u")
        dh.wait_settled(session, "Universe Size", what="Options, Universe Size... opens the dialog")
        session.type_text(str(SIDE))
        session.key("Return")
        dh.wait_gone(session, "Universe Size", what="the side is taken")
        session.activate()
        session.key("ctrl+shift+r")
        dh.wait_window(session, "Random Fill", what="Ctrl+Shift+R asks the density")
        session.key("Return")
        dh.wait_gone(session, "Random Fill", what="Enter fills")
        session.activate()
        session.key("f")
        time.sleep(1.0)
        before, area = board(session)
        gen_before = generation(session)
        session.key("Return")
        session.wait_control(293, "Run Mode", "Enter starts the run")
        began = time.monotonic()
        first, _ = board(session)
        first_gen = generation(session)
        time.sleep(seconds)
        last, area = board(session)
        last_gen = generation(session)
        elapsed = time.monotonic() - began
        pressed = time.monotonic()
        session.key("Escape", delay=0)
        while session.control_text(293, session.inspect()) != "Edit Mode":
            if time.monotonic() - pressed > 10:
                break
        answered = time.monotonic() - pressed
        paints = last["paints"] - first["paints"]
        pixels = last["paintedPixels"] - first["paintedPixels"]
        return {
            "side": SIDE,
            "wm": wm,
            "seconds": round(elapsed, 2),
            "board_pixels": area,
            "paints_per_second": round(paints / elapsed, 1),
            "pixels_per_paint": round(pixels / paints) if paints else 0,
            "generations_per_second": round((last_gen - first_gen) / elapsed, 1),
            "generation_before_run": gen_before,
            "esc_answered_ms": round(answered * 1000),
            "targets_met": paints / elapsed >= 30 and answered <= 0.1,
        }
    finally:
        if session is not None:
            session.stop()
        display.stop()
        shutil.rmtree(workroot, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--wm", default="none", choices=["none", "openbox"])
    args = parser.parse_args()
    print(json.dumps(measure(os.path.abspath(args.program), args.seconds, args.wm)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
