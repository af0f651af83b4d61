# SPDX-License-Identifier: MIT
"""The Python module's speed, as ratios within one run, on the 1000 typical
wages the C benchmarks use (written by library_bench --texts):

  many     steuer.wage_levies_many over the texts, against the same levies
           written with Python's decimal module, as a Python user would
           (the baseline);
  columns  steuer.wage_levies_columns (the numbers without their texts),
           against the same baseline;
  per call one steuer.wage_levies call per text, in nanoseconds, for
           bench/library.sh to set against the C call.

Usage: python3 bench/python_levies.py TEXTS-FILE  (with the module on PYTHONPATH)
"""
import decimal
import statistics
import sys
import timeit

import steuer

D = decimal.Decimal
LOWER, UPPER, MIDDLE, TOP, SOCIAL, HUNDRED = D(750), D(1500), D("0.1"), D("0.15"), D("0.1"), D(100)


def decimal_levies(text):
    """Tax, social contributions, total and share, as one would write them with decimal."""
    wage = D(text)
    tax = wage * TOP if wage > UPPER else wage * MIDDLE if wage > LOWER else D(0)
    social = (wage - tax) * SOCIAL
    total = tax + social
    return tax, social, total, (total / wage * HUNDRED if wage else None)


def best(statement, repeat=9, number=20):
    return min(timeit.repeat(statement, repeat=repeat, number=number)) / number


def main(path):
    texts = open(path).read().split()
    rounds = []
    for _ in range(5):  # interleaved, medians reported
        with_decimal = best(lambda: [decimal_levies(t) for t in texts])
        many = best(lambda: steuer.wage_levies_many(texts))
        columns = best(lambda: steuer.wage_levies_columns(texts))
        per_call = best(lambda: [steuer.wage_levies(t) for t in texts])
        rounds.append((with_decimal / many, with_decimal / columns, per_call / len(texts) * 1e9))
    print(f"many_speedup_over_decimal {statistics.median(r[0] for r in rounds):.1f}")
    print(f"columns_speedup_over_decimal {statistics.median(r[1] for r in rounds):.1f}")
    print(f"per_call_ns {statistics.median(r[2] for r in rounds):.0f}")


if __name__ == "__main__":
    main(sys.argv[1])
