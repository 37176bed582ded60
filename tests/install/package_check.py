#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Life developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the .deb with cpack into a temporary folder and checks its name,
its control fields and that it carries exactly what cmake --install puts
under /usr; with --lintian, what Debian's lintian says of it instead.

    package_check.py --cpack cpack --build build/test --version 1.0.0 [--lintian --hardened 1]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from install_check import PROGRAM, check, expected_files, failures, run  # noqa: E402


# What ctest counts as skipped (SKIP_RETURN_CODE in tests/install/CMakeLists.txt).
SKIPPED = 77
# Tags whose findings come from the machine code, so that the package's
# override for them is used at one optimisation level and unused at another
# (lintian reads words in instruction bytes as strings).
CODE_DEPENDENT_TAGS = ("spelling-error-in-binary",)


def rodata_of(package, folder):
    """The bytes of the program's read-only data, where its real strings are."""
    unpacked = os.path.join(folder, "rodata-unpacked")
    run(["dpkg-deb", "-x", package, unpacked])
    out = os.path.join(folder, "rodata.bin")
    run(["objcopy", "-O", "binary", "--only-section=.rodata", os.path.join(unpacked, "usr", PROGRAM), out])
    with open(out, "rb") as data:
        return data.read()


def in_machine_code_only(line, rodata):
    """A spelling finding whose word is in no string of the program: bytes of
    instructions that happen to read as one, which move with every change."""
    match = re.match(r"^[EWIPX]: life: spelling-error-in-binary (\S+) ", line)
    return match is not None and match.group(1).encode() not in rodata


def check_lintian(package, folder):
    """Every tag lintian --pedantic shows, of any level, is a failure unless the
    package overrides it (lintian then prints it as O:, with the reason) or it
    is a spelling finding in machine code rather than in a string."""
    result = run(["lintian", "--pedantic", "--display-info", "--display-experimental", "--show-overrides",
                  "--fail-on", "none", "--no-tag-display-limit", package])
    rodata = rodata_of(package, folder)
    tags = [line for line in result.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)
            and not re.match(r"^I: life: unused-override (%s) " % "|".join(CODE_DEPENDENT_TAGS), line)
            and not in_machine_code_only(line, rodata)]
    check(result.returncode == 0 and tags == [], f"lintian --pedantic finds nothing ({len(tags)} tags)",
          result.stdout + result.stderr)
    for line in result.stdout.splitlines():
        if line.startswith("O: "):
            print("     overridden: " + line)
    # lintian has no tag for a missing stack protector; the symbol it calls is the sign.
    unpacked = os.path.join(folder, "unpacked")
    run(["dpkg-deb", "-x", package, unpacked])
    symbols = run(["readelf", "--dyn-syms", "--wide", os.path.join(unpacked, "usr", PROGRAM)]).stdout
    check("__stack_chk_fail" in symbols, "the program is built with the stack protector")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--lintian", action="store_true", help="run lintian on the package instead")
    parser.add_argument("--hardened", default="1", help="0: a build without the hardening flags, not checked")
    options = parser.parse_args()
    if options.lintian:
        if options.hardened != "1":
            print("SKIP: this build goes without the hardening flags (Debug, sanitizers or fuzzing)")
            return SKIPPED
        if shutil.which("lintian") is None:
            print("SKIP: no lintian here")
            return SKIPPED
    architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
    with tempfile.TemporaryDirectory() as folder:
        result = run([options.cpack, "-G", "DEB", "-B", folder,
                      "--config", os.path.join(options.build, "CPackConfig.cmake")])
        if not check(result.returncode == 0, "cpack -G DEB builds a package", result.stdout + result.stderr):
            return 1
        names = [n for n in os.listdir(folder) if n.endswith(".deb")]
        wanted = f"life_{options.version}_{architecture}.deb"
        if not check(names == [wanted], f"the package is named {wanted} ({names})"):
            return 1
        package = os.path.join(folder, wanted)
        if options.lintian:
            check_lintian(package, folder)
            print(f"{len(failures)} checks failed" if failures else "every check passed")
            return 1 if failures else 0
        fields = run(["dpkg-deb", "-f", package]).stdout
        depends = re.search(r"^Depends: (.*)$", fields, re.MULTILINE)
        depends = depends.group(1).split(", ") if depends else []
        names_only = {d.split(" ")[0] for d in depends}
        check({"libqt6widgets6", "libqt6gui6", "libc6", "fonts-liberation"} <= names_only,
              f"Depends names the Qt and C libraries dpkg-shlibdeps found, and the fonts ({depends})")
        check(all(re.fullmatch(r"[a-z0-9.+-]+( \([<>=]+ [^)]+\))?", d) for d in depends),
              "every dependency is a Debian package name with an optional version")
        check(re.search(r"^Section: games$", fields, re.MULTILINE) is not None, "the package is in games")
        check(re.search(r"^Priority: optional$", fields, re.MULTILINE) is not None, "the package is optional")
        control = run(["dpkg-deb", "--ctrl-tarfile", package])
        members = run(["tar", "-t"], input=control.stdout).stdout if control.returncode == 0 else ""
        check("conffiles" not in members, f"the package ships no configuration files ({members.split()})")
        contents = run(["dpkg-deb", "-c", package]).stdout.splitlines()
        files = {line.split()[-1].removeprefix("./usr/") for line in contents if not line.startswith("d")}
        patterns = {f for f in files if f.startswith("share/io.github.lifecolony.Life/patterns/")}
        check(files - patterns == expected_files(), "the package carries the installed files under /usr",
              f"extra {sorted(files - patterns - expected_files())}, missing {sorted(expected_files() - files)}")
    print(f"{len(failures)} checks failed" if failures else "every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
