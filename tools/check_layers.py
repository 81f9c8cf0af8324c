#!/usr/bin/env python3
"""Checks the project's includes against the layer table in docs/design.md.

Each row of the table names a folder (`core/`) or a file (`Ordiluna.cpp`) and
what its sources may include: folders (`files/`) and single headers
(`platform/sound_file.h`) in backticks; words outside backticks (Qt, the
standard library) are for the reader. A source always may include its own
folder. A project header is a quoted include whose first part is a folder of
the repository; generated headers (ui_main.h, tst_x.moc) have no folder.
No include may climb with `..`. Each fault is printed as file:line.

Usage: python3 tools/check_layers.py [source ...]   (from the repository root;
without arguments, every .cpp and .h that git tracks)
"""

import re
import subprocess
import sys
from pathlib import Path

DESIGN = Path("docs/design.md")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]*)[">]')
QUOTED = re.compile(r"`([^`]+)`")


def table_cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def read_layers():
    """The table's rows as {folder or file: set of what it may include}."""
    lines = DESIGN.read_text(encoding="utf-8").splitlines()
    start = lines.index("## Layers")
    header = next(i for i in range(start, len(lines)) if lines[i].startswith("|"))
    columns = table_cells(lines[header])
    folder_column, allowed_column = columns.index("Folder"), columns.index("May include")
    layers = {}
    for line in lines[header + 2:]:
        if not line.startswith("|"):
            break
        cells = table_cells(line)
        allowed = set(QUOTED.findall(cells[allowed_column]))
        for owner in QUOTED.findall(cells[folder_column]):
            layers[owner] = allowed | {owner}
    if not layers:
        sys.exit(f"check_layers: no layer table under '## Layers' in {DESIGN}")
    return layers


def owner_of(source, layers):
    """The table's row for the source: its own file, else its nearest folder."""
    if source in layers:
        return source
    folders = [owner for owner in layers if owner.endswith("/") and source.startswith(owner)]
    return max(folders, key=len, default=None)


def allows(allowed, header):
    return header in allowed or any(entry.endswith("/") and header.startswith(entry) for entry in allowed)


def faults_in(source, layers, project_folders):
    owner = owner_of(source, layers)
    if owner is None:
        yield f"{source}:1: no row of the layer table in {DESIGN} covers this file"
        return
    text = Path(source).read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), start=1):
        match = INCLUDE.match(line)
        if not match:
            continue
        header = match.group(2)
        if ".." in Path(header).parts:
            yield f"{source}:{number}: includes {header}: name a header from its folder, not with '..'"
        elif match.group(1) == '"' and header.split("/")[0] in project_folders and not allows(layers[owner], header):
            yield f"{source}:{number}: includes {header}, which {owner} may not (the layer table in {DESIGN})"


def main(sources):
    layers = read_layers()
    project_folders = {path.name for path in Path(".").iterdir() if path.is_dir() and not path.name.startswith(".")}
    if not sources:
        sources = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], check=True, capture_output=True,
                                 text=True).stdout.split()
    sources = [source.removeprefix("./") for source in sources]
    faults = [fault for source in sources for fault in faults_in(source, layers, project_folders)]
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
