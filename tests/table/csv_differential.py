# SPDX-License-Identifier: MIT
"""The list reader against Python's csv module (the reader CPython's _csv.c
implements, non-strict, quote '"' doubled inside quotes): the same rows and
the same fields, over the list fixtures and over generated texts of the
characters that structure a row, for each delimiter.

Usage: python3 csv_differential.py "CSV-FIELDS COMMAND" LIST-FOLDER [COUNT]
  (the command may start with an emulator)"""
import csv
import io
import pathlib
import random
import shlex
import struct
import subprocess
import sys

ALPHABET = ['a', 'b', ' ', '"', '""', ';', ',', '\t', '\r', '\n', '\r\n', '\u00e4'.encode('utf-8').decode('latin-1')]


def generated(count, seed=20261218):
    """Short texts built from the characters that structure a row, seeded so a failure can be run again."""
    rng = random.Random(seed)
    return [''.join(rng.choice(ALPHABET) for _ in range(rng.randint(0, 24))).encode('latin-1')
            for _ in range(count)]


def python_rows(data, delimiter):
    """Rows as Python's csv reads them, each field as bytes; an empty line is one empty field."""
    text = io.StringIO(data.decode('latin-1'), newline='')
    rows = list(csv.reader(text, delimiter=delimiter, quotechar='"', doublequote=True, strict=False))
    return [[f.encode('latin-1') for f in row] if row else [b''] for row in rows]


def our_rows(program, inputs, delimiter):
    """Rows as our reader cuts them, through the program, for all inputs in one run."""
    stream = b''.join(struct.pack('<I', len(data)) + data for data in inputs)
    name = 'tab' if delimiter == '\t' else delimiter
    out = subprocess.run(shlex.split(program) + [name], input=stream, capture_output=True, check=True).stdout.decode()
    results, rows = [], []
    for line in out.split('\n')[:-1]:
        if line == '=':
            results.append(rows)
            rows = []
        else:
            rows.append([b'' if f == '-' else bytes.fromhex(f) for f in line.split(' ')])
    return results


def main(program, folder, count=20000):
    inputs = [p.read_bytes() for p in sorted(pathlib.Path(folder).iterdir()) if p.is_file()]
    inputs += generated(int(count))
    failures = 0
    for delimiter in ';,\t':
        ours = our_rows(program, inputs, delimiter)
        for data, mine in zip(inputs, ours):
            theirs = python_rows(data, delimiter)
            if mine != theirs:
                failures += 1
                if failures <= 5:
                    print(f'FAIL: delimiter {delimiter!r}, input {data[:80]!r}:\n  ours   {mine}\n  Python {theirs}',
                          file=sys.stderr)
        print(f'delimiter {delimiter!r}: {len(inputs)} inputs compared')
    if failures:
        print(f'FAIL: {failures} inputs read differently', file=sys.stderr)
        return 1
    print('ok: every input read as Python reads it')
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
