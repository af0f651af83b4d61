# SPDX-License-Identifier: MIT
"""steuer-cli's line and list modes written with the Python module, for
tests/cli/compare_outputs.sh to hold against steuer-cli byte for byte.

Usage: python3 cli_like.py --separator=C lohn|mwst [--table --column=N]
"""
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
    sys.stdout.buffer.write(b"".join(record(r) for r in results))
    return 1 if any(isinstance(r, steuer.SteuerError) for r in results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
