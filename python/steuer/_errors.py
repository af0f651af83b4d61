# SPDX-License-Identifier: MIT
"""The one exception the module raises, and the kinds of failure."""

import enum


class Kind(enum.IntEnum):
    """Why a calculation or a list failed (steuer_kind in steuer.h)."""

    BAD_AMOUNT = 1
    INVALID_OP = 2
    OVERFLOW = 3
    TOO_LONG = 4
    BAD_SEPARATOR = 5
    LIST_OPTIONS = 6
    LIST_COLUMN = 7
    LIST_ENCODING = 8
    LIST_ROW_TOO_LONG = 9
    LIST_WORKBOOK = 10
    WRITE_FAILED = 11
    NO_MEMORY = 12
    MISUSE = 13


class SteuerError(ValueError):
    """A failure, with the text the programs show for it (str(error)) and its kind.

    For Kind.LIST_COLUMN, `columns` holds the header's fields and
    `candidates` the numbers (from 1) of those that could each be the
    amounts' column.
    """

    def __init__(self, text: str, kind: int, columns: tuple = (), candidates: tuple = ()):
        super().__init__(text)
        self.text = text
        self.kind = Kind(kind)
        self.columns = tuple(columns)
        self.candidates = tuple(candidates)

    def __eq__(self, other: object) -> bool:
        return isinstance(other, SteuerError) and (self.text, self.kind) == (other.text, other.kind)

    def __hash__(self) -> int:
        return hash((self.text, self.kind))

    def __repr__(self) -> str:
        return f"SteuerError({self.text!r}, {self.kind!s})"
