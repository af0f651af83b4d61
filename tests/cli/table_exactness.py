#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every result field of a generated payroll list equals what the line mode
writes for the same amount: COUNT generated amount texts (typical wages,
long mantissas, range ends, subnormals, ties, bad texts) as the wage column
of a table with names, quoted where RFC 4180 needs it, run through
`steuer-cli lohn --table` and read back with Python's own csv module.

Usage: table_exactness.py AMOUNT_TEXTS COUNT STEUER-CLI [LAUNCHER...]
"""
import csv
import io
import subprocess
import sys


def main():
    # Both programs through the launcher, if any (an emulator).
    generator, count, cli = sys.argv[4:] + [sys.argv[1]], int(sys.argv[2]), sys.argv[4:] + [sys.argv[3]]
    # Bytes that are not UTF-8 stand in the texts too: kept as they are.
    text = lambda data: data.decode('utf-8', 'surrogateescape')
    amounts = text(subprocess.run(generator + [',', str(count)], capture_output=True, check=True).stdout).split('\n')[:-1]
    table = io.StringIO(newline='')
    writer = csv.writer(table, delimiter=';', lineterminator='\r\n')
    writer.writerow(['Nr.', 'Name', 'Lohn/Gehalt'])
    for i, amount in enumerate(amounts):
        writer.writerow([i, f'Müller; "{i}"', amount])
    # Read as UTF-8, as the line mode reads: a stray byte is escaped alike.
    listed = subprocess.run(cli + ['--separator=,', 'lohn', '--table', '--encoding=utf-8'],
                            input=table.getvalue().encode('utf-8', 'surrogateescape'), capture_output=True)
    lines = subprocess.run(cli + ['--separator=,', 'lohn'],
                           input='\n'.join(amounts).encode('utf-8', 'surrogateescape') + b'\n', capture_output=True)
    assert listed.returncode == lines.returncode, (listed.returncode, lines.returncode, listed.stderr)
    rows = list(csv.reader(io.StringIO(text(listed.stdout), newline=''), delimiter=';'))
    records = text(lines.stdout).split('\n')[:-1]
    assert rows[0] == ['Nr.', 'Name', 'Lohn/Gehalt', 'Steuern', 'Sozialabgaben', 'Gesamt', 'Anteil in %', 'Balken',
                       'Fehler'], rows[0]
    assert len(rows) - 1 == len(amounts) == len(records), (len(rows), len(amounts), len(records))
    suffix = '% des Lohnes sind Abgaben'
    for i, (row, record) in enumerate(zip(rows[1:], records)):
        assert row[:3] == [str(i), f'Müller; "{i}"', amounts[i]], row
        if amounts[i].endswith('\r'):
            continue  # on a line of its own, a CR before the line end belongs to the line end
        parts = record.split('\t')
        if parts[0] == 'error':
            expected = ['', '', '', '', '', record[len('error\t'):]]
        else:
            tax = '0' if parts[0] == 'keine Steuern' else parts[0]
            share = parts[4][:-len(suffix)] if parts[4] else ''
            expected = [tax, parts[1], parts[2], share, parts[3], '']
        assert row[3:] == expected, (amounts[i], row[3:], expected)
    print(f'ok: {len(amounts)} generated amounts: every result field of the list is the line mode\'s')


if __name__ == '__main__':
    main()
