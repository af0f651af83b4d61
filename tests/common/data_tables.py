# SPDX-License-Identifier: MIT
"""The tables of tests/data, for the tests written in Python (the page's,
the Python module's): the same rules as DataTables.h and ListCases.h."""
import pathlib

DATA = pathlib.Path(__file__).resolve().parents[1] / 'data'


def data_table(name):
    """The rows of tests/data/NAME: tab-separated cells, "#" lines aside, \\r \\n \\t \\\\ unescaped."""
    def unescaped(cell):
        out, i = '', 0
        while i < len(cell):
            if cell[i] == '\\' and i + 1 < len(cell):
                out += {'r': '\r', 'n': '\n', 't': '\t'}.get(cell[i + 1], cell[i + 1])
                i += 2
            else:
                out += cell[i]
                i += 1
        return out
    return [[unescaped(c) for c in line.split('\t')] for line in (DATA / name).read_text().splitlines()
            if line and not line.startswith('#')]


def list_cases():
    """The list fixtures: name, input file, mode, status and options as a dict."""
    cases = []
    for name, file, mode, status, *options in data_table('lists/cases.tsv'):
        cases.append({'name': name, 'file': DATA / 'lists' / file, 'mode': mode, 'status': int(status),
                      'options': dict(o[2:].split('=', 1) for o in options),
                      'expected': DATA / 'lists/expected' / (name + pathlib.Path(file).suffix)})
    return cases
