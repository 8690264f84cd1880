#!/usr/bin/env python3
"""Sums a GNU ld link map (-Wl,-Map) by where each byte came from.

    map-summary.py FILE.map [--min BYTES] [--members]

Prints the output sections' sizes, then the bytes each library (or our own objects) put into the image,
largest first; --members breaks the libraries down by archive member, and --min hides smaller pieces
(default 10240). Sections the image does not load (.debug*, discarded input) are left out.
"""
import argparse
import collections
import os
import re

SECTION = re.compile(r'^(\.[\w.$]+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)')
INPUT = re.compile(r'^ (\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$')
INPUT_NAME_ONLY = re.compile(r'^ (\S+)$')
INPUT_REST = re.compile(r'^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$')
OWN_ARCHIVES = ('objects.a', 'libcvncore.a')


def origin(path):
    """(library, member) of one input file: 'ours' for the program's own objects."""
    archive, member = path, ''
    m = re.match(r'^(.*)\((.*)\)$', path)
    if m:
        archive, member = m.group(1), m.group(2)
    name = os.path.basename(archive)
    if name in OWN_ARCHIVES or (not m and not archive.startswith('/')):
        return 'ours', member or name
    return name, member or name


def parse(path):
    outputs = collections.OrderedDict()
    pieces = []  # (output section, library, member, size)
    current = None
    pending_name = None
    in_map = False
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            line = line.rstrip('\n')
            if not in_map:
                in_map = line.startswith('Linker script and memory map')
                continue
            m = SECTION.match(line)
            if m:
                name, size = m.group(1), int(m.group(3), 16)
                current = None if name.startswith('.debug') or name.startswith('/DISCARD') else name
                if current:
                    outputs[current] = size
                continue
            if line.startswith('/DISCARD/'):
                current = None
                continue
            if current is None:
                continue
            m = INPUT.match(line)
            if m:
                pieces.append((current, *origin(m.group(4)), int(m.group(3), 16)))
                pending_name = None
                continue
            m = INPUT_NAME_ONLY.match(line)
            if m and not m.group(1).startswith('*'):
                pending_name = m.group(1)
                continue
            m = INPUT_REST.match(line)
            if m and pending_name is not None:
                pieces.append((current, *origin(m.group(3)), int(m.group(2), 16)))
                pending_name = None
    return outputs, pieces


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('map')
    parser.add_argument('--min', type=int, default=10240)
    parser.add_argument('--members', action='store_true')
    args = parser.parse_args()
    outputs, pieces = parse(args.map)
    print('sections: ' + ', '.join(f'{name} {size}' for name, size in outputs.items() if size))
    by_library = collections.Counter()
    by_member = collections.Counter()
    sections_of = collections.defaultdict(collections.Counter)
    for section, library, member, size in pieces:
        by_library[library] += size
        by_member[library, member] += size
        sections_of[library, member][section] += size
    for library, size in by_library.most_common():
        if size < args.min and not args.members:
            continue
        print(f'{size:8d}  {library}')
        if not args.members:
            continue
        for (lib, member), msize in by_member.most_common():
            if lib == library and msize >= args.min:
                detail = ', '.join(f'{s} {n}' for s, n in sections_of[lib, member].most_common(3))
                print(f'{msize:12d}  {member}  ({detail})')


if __name__ == '__main__':
    main()
