#!/usr/bin/env python3
"""Builds the .deb with cpack into a temporary folder and checks its name,
its control fields and that it carries exactly what cmake --install puts
under /usr.

    package_check.py --cpack cpack --build build/test --version 1.0.0
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from install_check import check, expected_files, failures, run  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    options = parser.parse_args()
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
        fields = run(["dpkg-deb", "-f", package]).stdout
        depends = re.search(r"^Depends: (.*)$", fields, re.MULTILINE)
        depends = depends.group(1).split(", ") if depends else []
        names_only = {d.split(" ")[0] for d in depends}
        check({"libqt6widgets6", "libqt6gui6", "libc6", "fonts-liberation"} <= names_only,
              f"Depends names the Qt and C libraries dpkg-shlibdeps found, and the fonts ({depends})")
        check(all(re.fullmatch(r"[a-z0-9.+-]+( \([<>=]+ [^)]+\))?", d) for d in depends),
              "every dependency is a Debian package name with an optional version")
        check(re.search(r"^Section: games$", fields, re.MULTILINE) is not None, "the package is in games")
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
