#!/usr/bin/env python3
# Keeps the layers of src/ pointing down: every #include "..." and every library link of the build
# (the link graph the configure step writes) goes to the file's own layer or to one it may use.
import argparse
import re
import sys
from pathlib import Path

# The layer of a file of src/: the first prefix its path (from src/) starts with.
LAYER_OF_PATH = [
    ("rules/", "rules"),
    ("stats/", "statistics"),
    ("solver/", "solver"),
    ("history/", "history"),
    # The engine's own implementation makes, owns and ends the services it hands out, so it sees them;
    # core's headers, which every layer includes, name the services only by forward declarations.
    ("engine/core/Engine.cpp", "engine assembly"),
    ("engine/core/EngineFrame.cpp", "engine assembly"),
    ("engine/core/", "engine/core"),
    ("engine/services/", "engine/services"),
    ("engine/ui/", "engine/ui"),
    ("engine/world/", "engine/world"),
    ("engine/scene/", "engine/scene"),
    ("platform/headless/", "platform/headless"),
    ("platform/sdl2/", "platform/sdl2"),
    ("ads/", "ads"),
    ("game/RewardedVideo.h", "game interfaces"),
    ("game/GameJournal.h", "game interfaces"),
    ("game/scene/", "game scene"),
    ("game/", "game"),
    ("tools/EncryptionCode.", "utilities"),
    ("tools/Utf8Text.", "utilities"),
    ("tools/ToolS.", "utilities"),
    ("tools/", "developer tools"),
    ("app/", "app"),
]

ENGINE = {"engine/core", "engine assembly", "engine/services", "engine/ui", "engine/world", "engine/scene"}
# The layers each layer may use besides itself: core is the engine's base, services build on it, the UI
# and 3D world models on both, and the scene file on all four; a backend and the utilities need only the
# engine, the ads the engine and the game's interfaces they implement; the game's scene file puts the
# game's and the ads' component formats together. The statistics and the solver are pure computations over
# the rules; the history stores what the game's journal interface tells it.
MAY_USE = {
    "rules": set(),
    "statistics": {"rules"},
    "solver": {"rules"},
    "engine/core": set(),
    "engine assembly": {"engine/core", "engine/services"},
    "engine/services": {"engine/core"},
    "engine/ui": {"engine/core", "engine/services"},
    "engine/world": {"engine/core", "engine/services"},
    "engine/scene": {"engine/core", "engine/services", "engine/ui", "engine/world"},
    "platform/headless": ENGINE,
    "platform/sdl2": ENGINE,
    "game interfaces": {"rules", "statistics"},
    "history": {"rules", "statistics", "game interfaces"},
    "ads": {"game interfaces"} | ENGINE,
    "game": {"rules", "statistics", "solver", "game interfaces"} | ENGINE,
    "game scene": {"rules", "game", "game interfaces", "ads"} | ENGINE,
    "utilities": ENGINE,
    "developer tools": {"rules", "statistics", "solver", "game", "game interfaces", "utilities"} | ENGINE,
}
MAY_USE["app"] = set(MAY_USE)

# Known wrong includes, (file, included header), each to be deleted here once the code no longer has it.
KNOWN_INCLUDES = set()
# Known wrong links, (library, library it links), likewise.
KNOWN_LINKS = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".cpp"}


def layer_of(path):
    for prefix, layer in LAYER_OF_PATH:
        if path.startswith(prefix):
            return layer
    return None


def library_layer(layer):
    """Links are between libraries: the engine is one library over its parts."""
    return "engine" if layer in ENGINE else layer


def library_may_use(layer):
    return {library_layer(used) for used in MAY_USE[layer]}


def check_includes(src, problems):
    """The included headers of every file of src/, by layer; returns the known wrong ones seen."""
    seen = set()
    for file in sorted(p for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES):
        name = file.relative_to(src).as_posix()
        layer = layer_of(name)
        if layer is None:
            problems.append(f"src/{name}: in no layer (add its folder to LAYER_OF_PATH)")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            where = f"src/{name}:{number}"
            kind, header = match.groups()
            if kind == "<":
                check_system_header(where, layer, header, problems)
                continue
            if not (src / header).is_file():
                problems.append(f'{where}: "{header}" is not a path from src/ (write includes from src/)')
                continue
            owner, internal, _ = header.partition("/detail/")
            if internal and not name.startswith(owner + "/"):
                problems.append(f'{where}: "{header}" is internal to {owner}/ (its detail/ folder)')
                continue
            used = layer_of(header)
            if used == layer or used in MAY_USE[layer]:
                continue
            if (name, header) in KNOWN_INCLUDES:
                seen.add((name, header))
                continue
            problems.append(f'{where}: {layer} may not include "{header}" ({used})')
    return seen


def check_system_header(where, layer, header, problems):
    # The rules model links nothing but the standard library, whose headers have no suffix or folder.
    if layer == "rules" and ("/" in header or "." in header):
        problems.append(f"{where}: the rules model includes <{header}>, which is not the standard library")
    if header.startswith("SDL") and layer != "platform/sdl2":
        problems.append(f"{where}: <{header}> outside platform/sdl2 (only the SDL backend sees SDL)")


def read_link_graph(path):
    folders, sources, links = {}, {}, {}
    for line in path.read_text(encoding="utf-8").splitlines():
        words = line.split(" ", 2)
        if len(words) < 3 or line.startswith("#"):
            continue
        kind, target, value = words
        if kind == "target":
            folders[target] = value
        elif kind == "source":
            sources.setdefault(target, []).append(value)
        elif kind == "link":
            links.setdefault(target, []).append(value)
    return folders, sources, links


def check_links(graph, problems):
    """The libraries of src/ link only down; the benchmarks build nothing from the test folders."""
    folders, sources, links = read_link_graph(graph)
    layer, allowed = {}, {}  # of each target of src/, from the layers of its sources
    for target, folder in folders.items():
        if not folder.startswith("src/"):
            continue
        parts = {layer_of(s.removeprefix("src/")) for s in sources.get(target, []) if s.startswith("src/")}
        libraries = {library_layer(part) for part in parts if part}
        if len(libraries) != 1 or None in parts:
            problems.append(f"{target}: its sources are not all of one layer ({sorted(map(str, parts))})")
            continue
        layer[target] = libraries.pop()
        allowed[target] = {layer[target]}.union(*(library_may_use(part) for part in parts))
    seen = set()
    for target in layer:
        for library in links.get(target, []):
            if library not in layer:
                if layer[target] == "rules":
                    problems.append(f"{target}: the rules model links {library}; it links nothing")
            elif layer[library] not in allowed[target]:
                if (target, library) in KNOWN_LINKS:
                    seen.add((target, library))
                else:
                    problems.append(f"{target} ({layer[target]}) may not link {library} ({layer[library]})")
    for target, folder in folders.items():
        if folder.startswith("bench"):
            check_benchmark(target, folders, sources.get(target, []), links.get(target, []), problems)
    return seen


def check_benchmark(target, folders, sources, links, problems):
    for source in sources:
        if source.startswith("tests/"):
            problems.append(f"{target}: a benchmark builds {source}; share it through tests/support")
    for library in links:
        home = folders.get(library, "")
        if home.startswith("tests/") and home != "tests/support":
            problems.append(f"{target}: a benchmark links {library} of {home}; share it through tests/support")


def main():
    parser = argparse.ArgumentParser(description="Checks that includes and links point down the layers.")
    parser.add_argument("--src", type=Path, required=True, help="the src/ folder")
    parser.add_argument("--link-graph", type=Path, required=True, help="link-graph.txt of a build tree")
    arguments = parser.parse_args()

    problems = []
    seen_includes = check_includes(arguments.src, problems)
    seen_links = check_links(arguments.link_graph, problems)
    for name, header in sorted(KNOWN_INCLUDES - seen_includes):
        problems.append(f'src/{name} no longer includes "{header}": delete it from KNOWN_INCLUDES')
    for target, library in sorted(KNOWN_LINKS - seen_links):
        problems.append(f"{target} no longer links {library}: delete it from KNOWN_LINKS")
    for problem in problems:
        print(problem)
    known = len(seen_includes) + len(seen_links)
    print(f"{len(problems)} layering problem(s); {known} known wrong edge(s) still to fix")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
