# SPDX-License-Identifier: MIT
"""The Python module against the hand-worked tables and the list fixtures
that the programs' own tests run, its failures, and its stubs."""
import ast
import io
import math
import os
import pathlib
import resource
import signal
import sys
import threading
import warnings

import pytest
import steuer

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "common"))
from data_tables import DATA, data_table, list_cases  # noqa: E402


@pytest.mark.parametrize("wage, tax, social, total, position, share", data_table("wages.tsv"))
def test_wages_as_worked_out_by_hand(wage, tax, social, total, position, share):
    r = steuer.wage_levies(wage, separator=",")
    assert (r.tax_text, r.social_text, r.total_text) == (tax, social, total)
    if share:
        assert r.share_text == share + "% des Lohnes sind Abgaben"
        assert r.share_position == int(position)
        assert r.share == pytest.approx(steuer.read_amount(share, separator=","), rel=1e-13)
    else:
        assert (r.share, r.share_position, r.share_text) == (None, None, "")
    assert r.total == pytest.approx(steuer.read_amount(total, separator=","), rel=1e-14)


@pytest.mark.parametrize("price, vat", data_table("prices.tsv"))
def test_vat_as_worked_out_by_hand(price, vat):
    r = steuer.vat(price, separator=",")
    assert r.vat_text == vat
    assert r.price == steuer.read_amount(price, separator=",")


@pytest.mark.parametrize(
    "amount, separator, kind, text",
    [
        ("12a", ",", steuer.Kind.BAD_AMOUNT, "'12a' is not a valid floating point value."),
        ("1\t5", ",", steuer.Kind.BAD_AMOUNT, "'1\\t5' is not a valid floating point value."),
        (b"7\xff", ",", steuer.Kind.BAD_AMOUNT, "'7\\xff' is not a valid floating point value."),
        ("2E308", ",", steuer.Kind.OVERFLOW, "Floating point overflow."),
        ("1" * 32768, ",", steuer.Kind.TOO_LONG, "Amount text longer than 32767 bytes."),
        ("1", "5", steuer.Kind.BAD_SEPARATOR,
         "the decimal separator must not be a digit, sign, E, e, blank, control or invisible character."),
    ],
)
def test_failures_raise_one_type_with_the_programs_text_and_kind(amount, separator, kind, text):
    with pytest.raises(steuer.SteuerError) as raised:
        steuer.wage_levies(amount, separator=separator)
    assert (raised.value.kind, str(raised.value)) == (kind, text)
    assert isinstance(raised.value, ValueError)


def test_a_separator_is_one_character():
    for separator in ("", ",,"):
        with pytest.raises(ValueError, match="separator must be one character"):
            steuer.vat("1", separator=separator)


def test_many_amounts_in_one_call_keep_their_order_and_failures():
    results = steuer.wage_levies_many(iter(["1000", "x", b"0", "2000,5"]), separator=",")
    assert [type(r).__name__ for r in results] == ["WageLevies", "SteuerError", "WageLevies", "WageLevies"]
    assert results[1] == steuer.SteuerError("'x' is not a valid floating point value.", steuer.Kind.BAD_AMOUNT)
    assert [r.total_text for r in results if isinstance(r, steuer.WageLevies)] == ["190", "0", "470,1175"]
    assert [r.vat_text for r in steuer.vat_many(["100", "19.99"])] == ["20", "3.998"]


def test_columns_hold_the_numbers_of_many_amounts():
    wages = [row[0] for row in data_table("wages.tsv")] + ["x", b"2000,5", "\u00e9"]
    columns = steuer.wage_levies_columns(iter(wages), separator=",")
    assert len(columns) == len(wages)
    for i, wage in enumerate(wages[:-3]):
        r = steuer.wage_levies(wage, separator=",")
        assert (columns.wage[i], columns.tax[i], columns.social[i], columns.total[i]) == (r.wage, r.tax, r.social,
                                                                                         r.total)
        if r.share is None:
            assert math.isnan(columns.share[i]) and columns.share_position[i] == 0
        else:
            assert (columns.share[i], columns.share_position[i]) == (r.share, r.share_position)
    assert columns.total[-2] == steuer.wage_levies("2000,5", separator=",").total  # bytes as a str
    assert sorted(columns.failures) == [len(wages) - 3, len(wages) - 1]
    assert columns.failures[len(wages) - 3] == steuer.SteuerError("'x' is not a valid floating point value.",
                                                                  steuer.Kind.BAD_AMOUNT)
    assert all(math.isnan(columns.tax[i]) for i in columns.failures)
    vat = steuer.vat_columns(["19,99", "2E308"], separator=",")
    assert (vat.price[0], vat.vat[0]) == (19.99, steuer.vat("19,99", separator=",").vat)
    assert vat.failures[1].kind == steuer.Kind.OVERFLOW and math.isnan(vat.vat[1])
    with pytest.raises(TypeError, match="str or bytes"):
        steuer.wage_levies_columns(["1", 2])


def test_a_column_is_one_array_however_often_it_is_read():
    # Reading columns.tax[i] row by row must not make the column again for
    # every row: a loop over a long list would take quadratic time.
    columns = steuer.wage_levies_columns(["2000", "x", "500"])
    vat = steuer.vat_columns(["10"])
    for c, names in ((columns, ["wage", "tax", "social", "total", "share", "share_position"]), (vat, ["price", "vat"])):
        for name in names:
            assert getattr(c, name) is getattr(c, name), name
    assert list(columns.tax) == [300, pytest.approx(float("nan"), nan_ok=True), 0]
    assert columns.share_position.typecode == "i" and list(columns.share_position) == [24, 0, 10]


def test_calls_for_many_refuse_one_text_and_name_what_is_no_text():
    for many in (steuer.wage_levies_many, steuer.vat_many, steuer.wage_levies_columns, steuer.vat_columns):
        for one in ("2000", b"2000", bytearray(b"2000")):  # not 2, 0, 0, 0
            with pytest.raises(TypeError, match="not one text"):
                many(one)
        with pytest.raises(TypeError, match="str or bytes, not float"):
            many(["1", 2.5])


def test_amounts_read_and_written_as_the_programs_do():
    assert steuer.read_amount(" -1,5E2 ", separator=",") == -150
    assert steuer.write_amount(1.5e15, separator="\u066b") == "1\u066b5E15"
    assert steuer.write_amount(1 / 3) == "0.333333333333333"
    with pytest.raises(steuer.SteuerError) as raised:
        steuer.write_amount(float("nan"))
    assert raised.value.kind == steuer.Kind.INVALID_OP
    assert steuer.usable_decimal_separator("\u066b") and not steuer.usable_decimal_separator("\u00a0")
    assert steuer.usable_thousands_separator("\u00a0") and not steuer.usable_thousands_separator("e")


def test_a_zero_wage_has_no_share_and_the_window_names_why():
    zero = steuer.wage_levies("0")
    assert (zero.tax_text, zero.total_text, zero.share, zero.share_position) == ("keine Steuern", "0", None, None)
    assert steuer.kind_text(steuer.Kind.INVALID_OP) == "Invalid floating point operation."
    assert steuer.kind_text(steuer.Kind.BAD_AMOUNT) == ""
    with pytest.raises(steuer.SteuerError) as raised:
        steuer.wage_levies("1" * (steuer.MAX_AMOUNT_BYTES + 1))
    assert raised.value.kind == steuer.Kind.TOO_LONG
    assert steuer.wage_levies("0" * (steuer.MAX_AMOUNT_BYTES - 4) + "2000").total_text == "470"


@pytest.mark.parametrize("case", list_cases(), ids=lambda case: case["name"])
@pytest.mark.filterwarnings("ignore::steuer.SteuerWarning")  # the hints are test_summary_and_hints's
def test_list_fixtures_come_out_as_steuer_cli_writes_them(tmp_path, case):
    source, status = case["file"], case["status"]
    expected = case["expected"].read_bytes() if status != 2 else None
    target = tmp_path / ("out" + source.suffix)
    # steuer-cli's --separator, --thousands and --column as keyword arguments.
    kwargs = {key: int(value) if key == "column" and value.isdigit() else value
              for key, value in case["options"].items()}
    mode = "wage" if case["mode"] == "lohn" else "vat"
    if status == 2:
        with pytest.raises(steuer.SteuerError):
            steuer.table(source, target, mode, **kwargs)
        assert not target.exists(), "a list that cannot be worked out leaves no file"
        return
    summary = steuer.table(str(source), target, mode, **kwargs)
    assert target.read_bytes() == expected
    assert (1 if summary.failed else 0) == status
    # File objects, and a session fed a byte at a time, give the same.
    out = io.BytesIO()
    with open(source, "rb") as opened:
        steuer.table(opened, out, mode, **kwargs)
    assert out.getvalue() == expected
    session = steuer.List(mode, **kwargs)
    fed = b"".join(session.feed(source.read_bytes()[i:i + 1]) for i in range(source.stat().st_size))
    assert fed + session.finish() == expected


def test_a_list_failure_names_its_kind_and_candidates():
    with pytest.raises(steuer.SteuerError) as raised:
        steuer.table(DATA / "lists" / "ambiguous.csv", io.BytesIO(), separator=",")
    assert raised.value.kind == steuer.Kind.LIST_COLUMN
    assert len(raised.value.candidates) == 2 and len(raised.value.columns) >= 2
    with pytest.raises(steuer.SteuerError) as raised:
        steuer.List("vat", separator=",", thousands=",")
    assert raised.value.kind == steuer.Kind.LIST_OPTIONS
    with pytest.raises(ValueError, match="mode must be"):
        steuer.List("lohn")


def test_a_list_is_bytes_and_text_files_are_refused(tmp_path):
    # A text file has decoded the list and turned its CRLF into LF: not the list's bytes.
    path = tmp_path / "liste.csv"
    path.write_bytes(b"Name;Lohn\r\nAnna;2000\r\n")
    with open(path, encoding="utf-8") as text, pytest.raises(TypeError, match="source is a path or a file opened in"):
        steuer.table(text, io.BytesIO())
    with open(tmp_path / "out.csv", "w") as text, pytest.raises(TypeError, match="target is a path or a file opened"):
        steuer.table(path, text)
    with pytest.raises(TypeError, match="a block is bytes.*not str"):
        steuer.List("wage").feed("Name;Lohn\r\n")
    session = steuer.List("wage", separator=",")
    out = session.feed(memoryview(path.read_bytes())) + session.feed(bytearray()) + session.finish()
    assert out.endswith(b"Anna;2000;300;170;470;23,5;24;\r\n")


def test_a_list_written_onto_its_own_file_is_refused_and_kept(tmp_path):
    path = tmp_path / "liste.csv"
    content = b"Name;Lohn\n" + b"Anna;2000\n" * 20000  # beyond a block, so the output would be read back
    path.write_bytes(content)
    # A slip would grow the file without end: a size limit makes its writes fail instead.
    limits = resource.getrlimit(resource.RLIMIT_FSIZE)
    ignored = signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 24, limits[1]))
    try:
        with open(path, "rb") as reading, open(path, "ab") as appending:
            for source, target in ((str(path), path), (reading, path), (reading, appending)):
                with pytest.raises(ValueError, match="same file"):
                    steuer.table(source, target, separator=",")
    finally:
        resource.setrlimit(resource.RLIMIT_FSIZE, limits)
        signal.signal(signal.SIGXFSZ, ignored)
    assert path.read_bytes() == content


class FailingRead(io.BytesIO):
    """A list whose reading fails after its first block, as a lost network share's would."""

    def read(self, size=-1):
        if self.tell() > 0:
            raise OSError("the share is gone")
        return super().read(size)


def test_a_target_path_gets_the_whole_list_or_stays_as_it_was(tmp_path):
    source = b"Name;Lohn\n" + b"Anna;2000\n" * 20000  # more than one block
    target = tmp_path / "ergebnis.csv"
    target.write_bytes(b"last month's list\n")
    target.chmod(0o640)
    link = tmp_path / "aktuell.csv"
    link.symlink_to(target.name)
    with pytest.raises(OSError, match="the share is gone"):
        steuer.table(FailingRead(source), link, separator=",")
    with pytest.raises(steuer.SteuerError):
        steuer.table(DATA / "lists" / "ambiguous.csv", tmp_path / "neu.csv", separator=",")
    assert target.read_bytes() == b"last month's list\n"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["aktuell.csv", "ergebnis.csv"]  # nothing left beside

    assert steuer.table(io.BytesIO(source), link, separator=",").rows == 20000
    assert link.is_symlink() and target.stat().st_mode & 0o777 == 0o640
    lines = target.read_bytes().splitlines()
    assert len(lines) == 20001 and lines[-1] == b"Anna;2000;300;170;470;23,5;24;"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["aktuell.csv", "ergebnis.csv"]
    steuer.table(io.BytesIO(source), os.devnull, separator=",")  # a device is written, not replaced
    assert pathlib.Path(os.devnull).is_char_device()


def test_a_target_whose_folder_takes_no_new_file_is_written_in_place_or_named(tmp_path, monkeypatch):
    def refused(path, *args):
        raise PermissionError(13, "Permission denied", path)

    target = tmp_path / "ergebnis.csv"
    target.write_bytes(b"last month's list\n")
    monkeypatch.setattr(os, "open", refused)  # as for anyone but root in a read-only folder
    steuer.table(io.BytesIO(b"Lohn\n2000\n"), target)
    assert target.read_bytes().endswith(b"2000,300,170,470,23.5,24,\n")
    assert [p.name for p in tmp_path.iterdir()] == ["ergebnis.csv"]
    monkeypatch.undo()
    with pytest.raises(FileNotFoundError) as raised:
        steuer.table(io.BytesIO(b"Lohn\n2000\n"), tmp_path / "fehlt" / "neu.csv")
    assert raised.value.filename == str(tmp_path / "fehlt" / "neu.csv")  # the target, not a file beside it


def test_summary_and_hints():
    session = steuer.List("wage", separator=",")
    session.feed("Lohn\n1.234,5\n2.000,0\nzwölf\n".encode("cp1252"))
    session.finish()
    assert (session.rows, session.failed, session.encoding, session.encoding_guessed) == (3, 3, "Windows-1252", True)
    assert session.thousands_hint == (2, ".", None)
    assert session.groups_hint is None
    assert session.currency_hint is None
    out = io.BytesIO()
    # Each hint of table() is told as a warning too: "2.000" read as 2 computes without a failure.
    with pytest.warns(steuer.SteuerWarning) as told:
        summary = steuer.table(io.BytesIO(b"Lohn\n2.000\n3.500\n"), out)
    assert (summary.failed, summary.groups_hint) == (0, (2, ",", "."))
    assert [str(w.message) for w in told] == list(summary.warnings) == [
        "2 amounts have three digits after '.' as thousands groups do ('2.000' read as 2) and none has '.'"
        " elsewhere: if they are thousands, give separator=',', thousands='.'"]
    assert told[0].filename == __file__  # the caller's line, not the module's
    with pytest.warns(steuer.SteuerWarning, match="^2 amounts that failed carry a currency"):
        summary = steuer.table(io.BytesIO("Lohn\n2.000,00 kr.\nkr 1\u00a0500,00\n".encode()), io.BytesIO(),
                               separator=",")
    assert (summary.failed, summary.currency_hint, summary.thousands_hint) == (2, 2, None)
    assert summary.totals_hint is None
    with pytest.warns(steuer.SteuerWarning, match="^1 row holds the sum of the wages above it"):
        summary = steuer.table(io.BytesIO(b"Name;Lohn\nA;1000\nB;2000\nSumme;3000\n"), io.BytesIO())
    assert (summary.failed, summary.totals_hint) == (0, 1)
    with pytest.warns(steuer.SteuerWarning, match=r"^2 amounts that failed read with separator=',', thousands='\.'$"):
        steuer.table(io.BytesIO(b"Lohn\n1.234,5\n2.000,0\n"), io.BytesIO())
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # a list without hints tells nothing
        assert steuer.table(io.BytesIO(b"Lohn\n2000\n1500,5\n"), io.BytesIO(), separator=",").warnings == ()


def test_threads_work_out_lists_side_by_side():
    source = (DATA / "lists" / "libreoffice-utf8.csv").read_bytes()
    expected = (DATA / "lists" / "expected" / "libreoffice-utf8.csv").read_bytes()
    outputs = []

    def run():
        session = steuer.List("wage", separator=",")
        outputs.append(b"".join(session.feed(source[i:i + 3]) for i in range(0, len(source), 3)) + session.finish())

    threads = [threading.Thread(target=run) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert outputs == [expected] * 4


def test_threads_that_share_a_session_take_turns():
    # Each block is worked out without the interpreter's lock: two threads
    # feeding one session at once would otherwise corrupt it (or crash).
    block = b"".join(b"%d,%02d\n" % (1000 + i, i % 100) for i in range(20000))
    session = steuer.List("wage", separator=",")
    outputs, failed = [session.feed(b"Lohn\n")], []

    def run():
        for _ in range(10):
            outputs.append(session.feed(block))
            failed.append(session.failed)  # read while the other thread may be feeding

    threads = [threading.Thread(target=run) for _ in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    outputs.append(session.finish())
    assert (session.rows, session.failed, set(failed)) == (400000, 0, {0})
    lines = b"".join(outputs).splitlines()
    assert len(lines) == 400001 and lines.count(b"1500,00;150;135;285;19;19;") == 20


def stub_names(path):
    tree = ast.parse(pathlib.Path(path).read_text())
    names = {node.name for node in tree.body if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    return names | {node.target.id for node in tree.body if isinstance(node, ast.AnnAssign)}


def test_the_stubs_name_what_the_module_has():
    from steuer import _steuer
    stubs = stub_names(pathlib.Path(_steuer.__file__).with_name("_steuer.pyi"))
    public = {name for name in dir(_steuer) if not name.startswith("_")}
    assert stubs == public
    for name in public:
        assert name.isupper() or getattr(_steuer, name).__doc__, f"{name} has no docstring"
