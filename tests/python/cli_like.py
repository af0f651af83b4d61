# SPDX-License-Identifier: MIT
"""steuer-cli's line and list modes written with the Python module, for
tests/cli/compare_outputs.sh to hold against steuer-cli byte for byte; the
columns of the same amounts are held against the results, bit for bit.

Usage: python3 cli_like.py --separator=C lohn|mwst [--table --column=N]
"""
import math
import struct
import sys

import steuer


def record(result) -> bytes:
    """A line mode record, as steuer-cli writes it."""
    if isinstance(result, steuer.SteuerError):
        return b"error\t" + result.text.encode() + b"\n"
    if isinstance(result, steuer.Vat):
        return result.vat_text.encode() + b"\n"
    share = f"{result.share_position}\t{result.share_text}" if result.share is not None else "\t"
    return f"{result.tax_text}\t{result.social_text}\t{result.total_text}\t{share}\n".encode()


def check_columns(mode: str, amounts: list[bytes], separator: str, results: list) -> None:
    """The columns of the amounts are the results' numbers, bit for bit, and fail where they fail."""
    if mode == "lohn":
        columns = steuer.wage_levies_columns(amounts, separator=separator)
        names = ("wage", "tax", "social", "total", "share", "share_position")
    else:
        columns = steuer.vat_columns(amounts, separator=separator)
        names = ("price", "vat")
    # A failed row's numbers, and a zero wage's share, are NaN (its position 0).
    nothing = {"share_position": 0}
    bits = lambda value: struct.pack("<d", value)
    for name in names:
        column = getattr(columns, name)
        for i, result in enumerate(results):
            failed = isinstance(result, steuer.SteuerError)
            value = None if failed else getattr(result, name)
            expected = nothing.get(name, math.nan) if value is None else value
            if bits(expected) != bits(column[i]):
                sys.exit(f"cli_like.py: {name} of {amounts[i]!r} is {column[i]!r} in the column, not {expected!r}")
    if columns.failures != {i: r for i, r in enumerate(results) if isinstance(r, steuer.SteuerError)}:
        sys.exit("cli_like.py: the columns' failures are not the results'")


def main(arguments: list[str]) -> int:
    options = dict(a[2:].split("=", 1) for a in arguments if a.startswith("--") and "=" in a)
    mode = next(a for a in arguments if not a.startswith("--"))
    separator = options["separator"]
    if "--table" in arguments:
        summary = steuer.table(sys.stdin.buffer, sys.stdout.buffer, "wage" if mode == "lohn" else "vat",
                               separator=separator, column=int(options["column"]))
        return 1 if summary.failed else 0
    amounts = sys.stdin.buffer.read().split(b"\n")
    if amounts[-1] == b"":
        amounts.pop()
    amounts = [a[:-1] if a.endswith(b"\r") else a for a in amounts]  # a CRLF line's amount
    many = steuer.wage_levies_many if mode == "lohn" else steuer.vat_many
    results = many(amounts, separator=separator)
    check_columns(mode, amounts, separator, results)
    sys.stdout.buffer.write(b"".join(record(r) for r in results))
    return 1 if any(isinstance(r, steuer.SteuerError) for r in results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
