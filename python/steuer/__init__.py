# SPDX-License-Identifier: MIT
"""Wage levies and VAT on amounts in kroner, exact as the Steuerberechnung programs.

>>> import steuer
>>> steuer.wage_levies("2000", separator=",").share_text
'23,5% des Lohnes sind Abgaben'
>>> steuer.vat("19,99", separator=",").vat_text
'3,998'
"""

import io
import os
import secrets
import stat
import warnings
from typing import BinaryIO, Optional, Union

from ._errors import Kind, SteuerError
from ._steuer import (
    MAX_AMOUNT_BYTES,
    List,
    Vat,
    VatColumns,
    WageColumns,
    WageLevies,
    kind_text,
    library_version,
    read_amount,
    usable_decimal_separator,
    usable_thousands_separator,
    vat,
    vat_columns,
    vat_many,
    wage_levies,
    wage_levies_columns,
    wage_levies_many,
    write_amount,
)

__all__ = [
    "MAX_AMOUNT_BYTES", "Kind", "List", "SteuerError", "SteuerWarning", "TableSummary", "Vat", "VatColumns",
    "WageColumns",
    "WageLevies", "kind_text", "library_version", "read_amount", "vat_columns", "wage_levies_columns",
    "table", "usable_decimal_separator", "usable_thousands_separator", "vat", "vat_many", "wage_levies",
    "wage_levies_many", "write_amount",
]

_BLOCK = 1 << 16
Source = Union[str, bytes, os.PathLike, BinaryIO]


class SteuerWarning(UserWarning):
    """A list worked out as asked whose amounts were likely meant otherwise: a hint of its summary."""


def _amounts(n: int, one: str, many: str) -> str:
    return f"{n} {one if n == 1 else many}"


def _options(separator: Optional[str], thousands: Optional[str]) -> str:
    given = [f"separator={separator!r}"] if separator else []
    return ", ".join(given + ([f"thousands={thousands!r}"] if thousands else []))


class TableSummary:
    """What came of a list: rows computed or failed, how it was read, hints.

    `warnings` tells each hint as a sentence; table() also issues each as a
    SteuerWarning, so that amounts that were likely meant otherwise
    ("2.000" read as 2) are not passed over in silence.
    """

    def __init__(self, session: List):
        self.rows = session.rows
        self.failed = session.failed
        self.encoding = session.encoding
        self.encoding_guessed = session.encoding_guessed
        self.half_character_dropped = session.half_character_dropped
        self.other_decimal_hint = session.other_decimal_hint
        self.thousands_hint = session.thousands_hint
        self.groups_hint = session.groups_hint
        self.currency_hint = session.currency_hint
        self.totals_hint = session.totals_hint
        self.warnings = tuple(self._sentences())

    def _sentences(self):
        def failed_read(n: int, separator: Optional[str], thousands: Optional[str]) -> str:
            return _amounts(n, "amount that failed reads", "amounts that failed read") + \
                f" with {_options(separator, thousands)}"
        if self.other_decimal_hint:
            yield failed_read(*self.other_decimal_hint)
        if self.thousands_hint:
            failed, thousands, _ = self.thousands_hint
            yield failed_read(failed, None, thousands)
        if self.groups_hint:
            read, decimal, mark = self.groups_hint
            yield _amounts(read, "amount has", "amounts have") + \
                f" three digits after {mark!r} as thousands groups do ('2{mark}000' read as 2) and none has" \
                f" {mark!r} elsewhere: if they are thousands, give {_options(decimal, mark)}"
        if self.currency_hint:
            yield _amounts(self.currency_hint, "amount that failed carries", "amounts that failed carry") + \
                " a currency, as cells formatted as currency are saved: format the column as numbers in the" \
                " spreadsheet and save the CSV again"
        if self.totals_hint:
            yield (_amounts(self.totals_hint, "row holds the sum of the wages above it: its levies are those of"
                            " that sum, not the sum", "rows hold the sums of the wages above them: their levies"
                            " are those of the sums, not the sums")
                   + " of the rows' levies, as the rates rise with the wage: add up the rows' results instead")

    def __repr__(self) -> str:
        told = f", warnings={self.warnings!r}" if self.warnings else ""
        return f"TableSummary(rows={self.rows}, failed={self.failed}, encoding={self.encoding!r}{told})"


class _TargetFile(io.RawIOBase):
    """A target path that gets the whole list or nothing.

    The output goes into a new file beside it, which takes the path's place
    once the list is complete (commit): a list that fails or is interrupted
    leaves a file at the path as it was, or none, rather than a shorter list
    that would pass for the whole. A device or a pipe is written as it goes.
    """

    def __init__(self, path):
        super().__init__()
        self._path = os.path.realpath(os.fsdecode(path))  # through a link, onto the file it names
        self._file, self._temporary = None, None

    def write(self, data) -> int:
        if not data:
            return 0
        if self._file is None:
            self._open()
        return self._file.write(data)

    def _open(self) -> None:
        status = _file_status(self._path)
        if status is not None and not stat.S_ISREG(status.st_mode):
            self._file = open(self._path, "wb")
            return
        directory, name = os.path.split(self._path)
        while self._temporary is None:
            temporary = os.path.join(directory, f".{name}.{secrets.token_hex(4)}.tmp")
            try:  # as open() would make it, under the umask, or as the file it replaces
                descriptor = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666)
            except FileExistsError:
                continue
            except OSError:
                # A folder that takes no new files, or none there: in place if at all,
                # and a failure names the target rather than the file beside it.
                self._file = open(self._path, "wb")
                return
            self._temporary = temporary
        self._file = open(descriptor, "wb")
        if status is not None:
            os.chmod(descriptor, stat.S_IMODE(status.st_mode))

    def commit(self) -> None:
        if self._temporary is None:  # nothing written, or written in place: close() ends it
            return
        self._file.flush()
        os.fsync(self._file.fileno())  # on the disk before it takes the path
        self._file.close()
        os.replace(self._temporary, self._path)
        self._temporary = None

    def close(self) -> None:
        if self._file is not None:
            self._file.close()
        if self._temporary is not None:
            os.unlink(self._temporary)
            self._temporary = None
        super().close()


def _file_status(file: Source) -> Optional[os.stat_result]:
    try:
        return os.stat(file) if isinstance(file, (str, bytes, os.PathLike)) else os.fstat(file.fileno())
    except (AttributeError, OSError, ValueError):  # no file behind it, or none yet
        return None


def _same_file(reader: BinaryIO, target: Source) -> bool:
    """Whether `target` is the file `reader` reads: writing it would overwrite or extend what is read."""
    read, written = _file_status(reader), _file_status(target)
    return (read is not None and written is not None and stat.S_ISREG(read.st_mode)
            and (read.st_dev, read.st_ino) == (written.st_dev, written.st_ino))


def table(source: Source, target: Source, mode: str = "wage", **options) -> TableSummary:
    """Works out a payroll list (mode "wage") or price list ("vat") as steuer-cli --table does.

    `source` and `target` are paths or binary file objects. Options: separator,
    thousands, delimiter, column (a name, or a number from 1), header (True or
    False), header_row, encoding, write_utf8. Raises SteuerError when the list
    cannot be worked out. A target path gets the whole list or, when the list
    cannot be worked out or its reading fails, is left as it was (or not
    created). A target that is the source's own file raises ValueError, and
    the file is left as it was. Each hint of the summary is issued as a
    SteuerWarning.
    """
    for name, file, how in (("source", source, "rb"), ("target", target, "wb")):
        if isinstance(file, io.TextIOBase):
            raise TypeError(f"{name} is a path or a file opened in binary mode ('{how}'), not a text file")
    session = List(mode, **options)
    reader = open(source, "rb") if isinstance(source, (str, bytes, os.PathLike)) else source
    writer = _TargetFile(target) if isinstance(target, (str, bytes, os.PathLike)) else target
    try:
        if _same_file(reader, target):
            raise ValueError("source and target are the same file: write the list with its results to another")
        while block := reader.read(_BLOCK):
            writer.write(session.feed(block))
        writer.write(session.finish())
        if writer is not target:
            writer.commit()
    finally:
        if reader is not source:
            reader.close()
        if writer is not target:
            writer.close()
    summary = TableSummary(session)
    for sentence in summary.warnings:
        warnings.warn(sentence, SteuerWarning, stacklevel=2)
    return summary
