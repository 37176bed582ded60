#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source includes a header of a folder that sits above its own.

The order, lowest first, is the README's layout table. The storage formats
(colony image, LIF and the text patterns) are plain logic below process/;
the storage commands sit above it, beside the dialogs. The presenters see
the core only through platform/presenter.h, never its own header.
"""

import os
import re
import sys

# Each unit, and the units whose headers it may include (besides its own).
BELOW = {
    "platform/windowing": [],
    "resources": ["platform/windowing"],
    "universe": ["platform/windowing", "resources"],
    "storage/formats": ["universe", "resources"],
    "process": ["platform/windowing", "resources", "universe"],
    "storage/commands": ["platform/windowing", "resources", "universe", "storage/formats", "process"],
    "dialogs": ["platform/windowing", "resources", "universe", "storage/formats", "process"],
    "app": ["platform/windowing", "resources", "universe", "storage/formats", "process", "storage/commands",
            "dialogs"],
    "platform/presenter": ["platform/windowing"],
    "platform/core": ["platform/windowing", "platform/presenter"],
    "platform/qt": ["platform/windowing", "platform/presenter"],
    "platform/headless": ["platform/windowing", "platform/presenter"],
}
STORAGE_COMMANDS = {"file_commands", "colony_memory", "pattern_file", "pattern_folders", "copy_colony_rle",
                    "paste_pattern", "unfinished_saves", "open_side"}
WINDOWING = {"windowing.h", "resource_types.h"}
PRESENTER = {"presenter.h"}
# The entry picks the presenter: the one include of a presenter from the program.
ALLOWED = {("app/main.cpp", "platform/qt/qt_presenter.h")}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit_of(path):
    """The unit a repository path belongs to, or None for files outside the program."""
    parts = path.split("/")
    folder, name = parts[0], parts[-1]
    stem = os.path.splitext(name)[0]
    if folder == "platform":
        if len(parts) == 2:
            if name in WINDOWING:
                return "platform/windowing"
            return "platform/presenter" if name in PRESENTER else "platform/core"
        return "platform/" + parts[1] if parts[1] in ("qt", "headless") else None
    if folder == "storage":
        return "storage/commands" if stem in STORAGE_COMMANDS else "storage/formats"
    return folder if folder in BELOW else None


def main(root):
    faults = []
    for folder in ("platform", "resources", "universe", "storage", "process", "dialogs", "app"):
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                unit = unit_of(path)
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    text = source.read()
                for header in INCLUDE.findall(text):
                    target = unit_of(header)
                    if target is None or target == unit or target in BELOW[unit] or (path, header) in ALLOWED:
                        continue
                    faults.append("%s (%s) includes %s (%s)" % (path, unit, header, target))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")))
