#!/usr/bin/env python3
# Checks that every tracked C++ file is as clang-format, with the repository's .clang-format, writes it.
import argparse
import re
import subprocess
import sys
from pathlib import Path

SUFFIXES = ("*.cpp", "*.h")
VIOLATION = re.compile(r"^(.+?):\d+:\d+: (?:error|warning): code should be clang-formatted")


def tracked_sources(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", *SUFFIXES],
                            check=True, capture_output=True, text=True).stdout
    # A file deleted but not yet committed is no longer there to check.
    return [name for name in listed.split("\0") if name and (root / name).is_file()]


def main():
    parser = argparse.ArgumentParser(description="Checks the tracked C++ files against clang-format.")
    parser.add_argument("--clang-format", required=True, help="the clang-format program")
    parser.add_argument("--root", type=Path, required=True, help="the top of the git checkout")
    arguments = parser.parse_args()

    files = tracked_sources(arguments.root)
    run = subprocess.run([arguments.clang_format, "--dry-run", "--Werror", *files],
                         cwd=arguments.root, capture_output=True, text=True)
    unformatted = sorted({m.group(1) for m in map(VIOLATION.match, run.stderr.splitlines()) if m})
    for name in unformatted:
        print(f"{name}: not as clang-format writes it (clang-format -i {name})")
    if run.returncode != 0 and not unformatted:
        print(run.stderr, end="")
    print(f"{len(unformatted)} of {len(files)} files differ from clang-format")
    return 1 if run.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
