#!/usr/bin/env python3
"""Packs resource files into one download for the browser's file system:

    PackResources.py OUTPUT ROOT [--over FOLDER] FILE...        (FILE relative to ROOT)

A FILE that FOLDER holds (at the same relative path) is packed from there instead: the web's own copy
of a resource, such as the cut font. The package is its index and then the files' bytes, back to back:
four bytes (little-endian) giving the index's length, the index as UTF-8 JSON
({"files": [{"path": ..., "size": ...}, ...]}, paths relative to the resource root), then each file in
the index's order. The page unpacks it as it arrives.
"""
import json
import pathlib
import struct
import sys


def main():
    output, root, *names = sys.argv[1:]
    root = pathlib.Path(root)
    over = None
    if names[:1] == ["--over"]:
        over = pathlib.Path(names[1])
        names = names[2:]

    def source(name):
        return over / name if over and (over / name).is_file() else root / name

    contents = [(name, source(name).read_bytes()) for name in sorted(names)]
    index = json.dumps({"files": [{"path": name, "size": len(data)} for name, data in contents]},
                       separators=(",", ":")).encode()
    with open(output, "wb") as package:
        package.write(struct.pack("<I", len(index)))
        package.write(index)
        for _, data in contents:
            package.write(data)


if __name__ == "__main__":
    main()
