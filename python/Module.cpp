// SPDX-License-Identifier: MIT
// steuer._steuer: the C interface (steuer.h) for Python. Results are small
// objects that hold the C result and make their texts only when asked, so
// that a call costs little more than the C call; failures raise
// steuer.SteuerError with the program's text and kind.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <steuer.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace py = pybind11;

namespace {

using FailurePtr = std::unique_ptr<steuer_failure, decltype(&steuer_failure_free)>;

// steuer.SteuerError, defined in Python (steuer/_errors.py). Kept for the
// process's life: a static py::object would be released after the
// interpreter has ended.
py::handle ErrorType() {
  // The import runs on the first call only. release() passes the object's reference to the handle,
  // so nothing drops it again. If the import throws, the static stays unset and the next call
  // tries anew.
  static const py::handle type =
      py::object(py::module_::import("steuer._errors").attr("SteuerError")).release();
  return type;
}

// Makes the SteuerError but does not raise it, so that the calls for many amounts can hand it over
// as a value. Takes ownership of `raw`, which the caller must not free or use afterwards. Needs
// the interpreter's lock.
py::object ErrorOf(steuer_kind kind, steuer_failure* raw) {
  // Owned before anything else happens, so that an exception from the vectors or from Python below
  // still frees it.
  const FailurePtr failure(raw, steuer_failure_free);
  std::vector<std::string> columns;
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < steuer_failure_column_count(failure.get()); ++i)
    columns.emplace_back(steuer_failure_column(failure.get(), i));
  for (std::size_t i = 0; i < steuer_failure_candidate_count(failure.get()); ++i)
    candidates.push_back(steuer_failure_candidate(failure.get(), i));
  // The text belongs to the failure. The call below turns it into a Python str before the failure
  // is freed on return. A null failure is reported as a lack of memory.
  const char* text = failure ? steuer_failure_text(failure.get()) : "Out of memory.";
  // The arguments go by position, so their order has to match the constructor of SteuerError:
  // text, kind, the header's fields, and the numbers, from 1, of the fields that could be the
  // column.
  return ErrorType()(text, static_cast<int>(kind), py::tuple(py::cast(columns)),
                     py::tuple(py::cast(candidates)));
}

// Takes over the failure as ErrorOf does and does not return. The interpreter's lock must be held,
// so a caller that has let it go has to take it back first.
[[noreturn]] void Raise(steuer_kind kind, steuer_failure* failure) {
  const py::object error = ErrorOf(kind, failure);
  // The error has to be set before error_already_set is constructed, since that constructor picks
  // up Python's pending error. Python takes its own references here, so `error` may go when the
  // stack unwinds.
  PyErr_SetObject(ErrorType().ptr(), error.ptr());
  throw py::error_already_set();
}

// A separator is one character.
std::uint32_t CodePoint(const std::u32string& separator, const char* what) {
  // A u32string counts code points, so a character beyond U+FFFF still has size 1, while an empty
  // text or a letter with a separate combining mark is refused. Whether the character can serve as
  // a separator is left to the C functions.
  if (separator.size() != 1) throw py::value_error(std::string(what) + " must be one character");
  return separator[0];
}

// Wage and Vat both call their C result `r`, which lets One and Many fill either of them through
// &out.r.
struct Wage {
  steuer_wage_result r;
};
struct Vat {
  steuer_vat_result r;
};

// One amount, one result: a failure becomes a Python exception here, whereas Many puts it in the
// list. `call` is the C function whose result type matches Result::r.
template <typename Result, typename Call>
Result One(Call call, std::string_view text, const std::u32string& separator) {
  // Left uninitialised on purpose of speed or not, it is read only after STEUER_OK, when the call
  // has filled it.
  Result out;
  steuer_failure* failure = nullptr;
  const steuer_kind kind =
      call(text.data(), text.size(), CodePoint(separator, "separator"), &out.r, &failure);
  if (kind != STEUER_OK) Raise(kind, failure);
  return out;
}

// The text of an amount that is not an ASCII str, out of the many amounts'
// way.
[[gnu::noinline]] std::string_view OtherTextOf(PyObject* item) {
  Py_ssize_t size = 0;
  if (PyUnicode_Check(item)) {
    // Python keeps this UTF-8 with the str object, so the view is good for as long as the item
    // lives. A str with a lone surrogate has no UTF-8 and raises here.
    const char* text = PyUnicode_AsUTF8AndSize(item, &size);
    if (text == nullptr) throw py::error_already_set();
    return {text, static_cast<std::size_t>(size)};
  }
  char* bytes = nullptr;
  // The pointer leads into the bytes object itself. As the size is asked for too, NUL bytes inside
  // are accepted and count as part of the text.
  if (PyBytes_Check(item) && PyBytes_AsStringAndSize(item, &bytes, &size) == 0)
    return {bytes, static_cast<std::size_t>(size)};
  throw py::type_error(std::string("an amount is a str or bytes, not ") + Py_TYPE(item)->tp_name);
}

// An amount's text as the C interface takes it: a str's UTF-8 (which
// Python keeps with an ASCII str, so it costs no copy) or a bytes' bytes.
inline std::string_view TextOf(PyObject* item) {
  // A compact ASCII str holds one byte for each character, so its length in characters is its size
  // in bytes. A str with any other character, or of a subclass of str, takes the slower way below.
  if (PyUnicode_CheckExact(item) && PyUnicode_IS_COMPACT_ASCII(item))  // its characters are its UTF-8
    return {static_cast<const char*>(PyUnicode_DATA(item)),
            static_cast<std::size_t>(PyUnicode_GET_LENGTH(item))};
  return OtherTextOf(item);
}

// The amounts of a call for many: any iterable of texts, but not one text,
// whose characters would each pass for an amount ("2000" as 2, 0, 0, 0).
py::object AmountsOf(const py::iterable& amounts) {
  if (PyUnicode_Check(amounts.ptr()) || PyBytes_Check(amounts.ptr()) || PyByteArray_Check(amounts.ptr()))
    throw py::type_error("amounts is an iterable of texts, not one text: wage_levies and vat take one");
  // A list or tuple comes back as itself with one more reference, not as a copy, so a change to
  // the caller's list would show in it. Anything else, such as a generator, is run to its end into
  // a new list here, and its exceptions surface here. What cannot be iterated raises TypeError.
  const auto sequence = py::reinterpret_steal<py::object>(PySequence_Fast(amounts.ptr(), "amounts"));
  if (!sequence) throw py::error_already_set();
  return sequence;
}

// Many amounts in one call: a result, or the SteuerError, for each.
template <typename Result, typename Call>
py::list Many(Call call, const py::iterable& texts, const std::u32string& separator) {
  // Checked once and before the amounts are touched, so a separator of the wrong length raises
  // even for an empty list.
  const std::uint32_t c = CodePoint(separator, "separator");
  py::list results;
  // The iterator holds a reference to the current item, so the view of its text stays valid
  // throughout the body even though ErrorOf runs Python code. The sequence itself lives until the
  // loop ends.
  for (const py::handle item : AmountsOf(texts)) {
    // An item of the wrong type raises and ends the whole call. Only an amount that the C function
    // rejects becomes an entry of its own.
    const std::string_view text = TextOf(item.ptr());
    Result out;
    steuer_failure* failure = nullptr;
    const steuer_kind kind = call(text.data(), text.size(), c, &out.r, &failure);
    // One entry for each amount, in order, so result i belongs to amount i. ErrorOf takes over the
    // failure.
    results.append(kind == STEUER_OK ? py::cast(out) : ErrorOf(kind, failure));
  }
  return results;
}

// A column of a columns call's numbers as Python's array.array, which
// numpy and pandas read through the buffer protocol without a copy: made
// at its full size and filled in place through its buffer, which is held
// until Finish. Reading the attribute gives this same array every time.
template <typename Number>
class Column {
  // The array's type codes stand for C types: "d" is a double and "i" an int, which therefore has
  // to be as wide as the int32_t written through it.
  static_assert(std::is_same_v<Number, double> || (std::is_same_v<Number, std::int32_t> && sizeof(int) == 4));

 public:
  explicit Column(std::size_t size) : size_(size) {
    // One element of the type, repeated: the cheapest way to an array of a size.
    static const py::handle one =
        py::object(py::module_::import("array").attr("array")(std::is_same_v<Number, double> ? "d" : "i",
                                                              py::make_tuple(0)))
            .release();
    // Repeating array('d', [0]) four times gives four zeros in one block of memory; a size of 0
    // gives an empty array.
    array_ = py::reinterpret_steal<py::object>(PySequence_Repeat(one.ptr(), static_cast<Py_ssize_t>(size)));
    // While this buffer is held, Python refuses to resize the array, so the pointer in view_
    // cannot go stale. If the constructor throws here, the destructor does not run, but array_
    // still gives up its reference.
    if (!array_ || PyObject_GetBuffer(array_.ptr(), &view_, PyBUF_WRITABLE) != 0)
      throw py::error_already_set();
    // Set only once the buffer has been obtained, as it decides whether there is one to release.
    held_ = true;
  }
  // Needed to move the finished columns into their Python object. The duty to release the buffer
  // goes over with held_; were it left set in `other`, the same buffer would be released twice.
  Column(Column&& other) noexcept
      : array_(std::move(other.array_)), view_(other.view_), held_(other.held_), size_(other.size_) {
    other.held_ = false;
  }
  // An assignment would first have to release the target's own buffer. Since a move constructor is
  // declared, copying is ruled out as well, so each buffer has one owner.
  Column& operator=(Column&&) = delete;
  // Covers the calls that end in an exception, such as an item of the wrong type halfway through.
  // The body runs before array_ is destroyed, so the buffer goes before the array. Needs the
  // interpreter's lock.
  ~Column() { Finish(); }

  Number& operator[](std::size_t i) { return data()[i]; }
  // To be used only until Finish: after that, Python code may resize the array and so move its
  // memory. Neither this nor the operator above checks a range.
  Number* data() { return static_cast<Number*>(view_.buf); }
  // The number of amounts the call was given. It does not follow the array if Python code later
  // appends to it or shortens it.
  std::size_t size() const { return size_; }
  // May be called repeatedly: the columns call does so explicitly, and the destructor does so
  // again and then finds nothing held.
  void Finish() {
    if (held_) PyBuffer_Release(&view_);
    held_ = false;
  }
  const py::object& Array() const { return array_; }

 private:
  py::object array_;
  Py_buffer view_{};
  bool held_ = false;
  std::size_t size_;
};

// A failed amount of a columns call, whose error is made after the loop.
struct Failed {
  std::size_t row;
  steuer_kind kind;
  FailurePtr failure;
};

// Ends a columns call once its loop has filled the columns: their buffers
// let go, then the failures' errors made (Python code, which the loop runs
// none of).
template <typename Columns>
void Finish(Columns& columns, std::vector<Failed>& failed) {
  // Before the errors, because making them runs Python code, and an array whose buffer is still
  // held would refuse to be resized.
  columns.Finish();
  // The keys are the amounts' indices from 0. release() gives the failure to ErrorOf; should that
  // throw, the entries not yet reached still free theirs.
  for (Failed& f : failed) columns.failures[py::int_(f.row)] = ErrorOf(f.kind, f.failure.release());
}

// Many amounts' numbers at once, a column each: the fast way to the values
// of a long list. A failed amount's row holds NaN (share_position 0) and
// its SteuerError stands in `failures` under its index. The errors are made
// after the loop, whose body runs no Python code that might change the
// list under it.
template <typename Columns, typename Call>
Columns ColumnsOf(Call call, const py::iterable& amounts, const std::u32string& separator) {
  const std::uint32_t c = CodePoint(separator, "separator");
  // Has to stay in scope to the end: it keeps the items alive, and `items` below points into its
  // storage without references of its own.
  const py::object sequence = AmountsOf(amounts);
  const auto count = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence.ptr()));
  PyObject** items = PySequence_Fast_ITEMS(sequence.ptr());
  Columns columns(count);
  std::vector<Failed> failed;
  for (std::size_t i = 0; i < count; ++i) {
    // A TypeError from here gives up the whole call. The columns and the failures gathered so far
    // are released as the stack unwinds.
    const std::string_view text = TextOf(items[i]);
    // Not initialised, so it may be read only after STEUER_OK; a failed row is written by Fail
    // without it.
    typename Columns::Numbers n;
    steuer_failure* failure = nullptr;
    const steuer_kind kind = call(text.data(), text.size(), c, &n, &failure);
    if (kind == STEUER_OK) {
      columns.Set(i, n);
    } else {
      columns.Fail(i);
      // The failure is owned from here on and waits for Finish; its row is kept because the vector
      // holds failed amounts only.
      failed.push_back({i, kind, FailurePtr(failure, steuer_failure_free)});
    }
  }
  Finish(columns, failed);
  return columns;
}

// NaN rather than 0 marks a row without a number: it carries through sums, so a failed amount
// cannot pass for a zero.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// Has what ColumnsOf asks of a set of columns: the type Numbers, Set and Fail for a row, Finish
// for the buffers, and `failures`. All columns have the same length.
struct WageColumns {
  using Numbers = steuer_wage_numbers_result;
  explicit WageColumns(std::size_t n) : wage(n), tax(n), social(n), total(n), share(n), sharePosition(n) {}
  void Set(std::size_t i, const Numbers& n) {
    wage[i] = n.wage, tax[i] = n.tax, social[i] = n.social, total[i] = n.total;
    // The C call for one wage gives a share of 0 when there is none. It becomes NaN here, as
    // steuer_wage_levies_columns writes it, so both ways to these columns agree.
    share[i] = n.has_share ? n.share : kNoNumber;
    // An int has no NaN, so 0 has to do; the share beside it tells a missing share from one that
    // rounds to 0.
    sharePosition[i] = n.has_share ? n.share_position : 0;
  }
  void Fail(std::size_t i) {
    wage[i] = tax[i] = social[i] = total[i] = share[i] = kNoNumber;
    sharePosition[i] = 0;
  }
  void Finish() {
    // Pointers, because a Column cannot be copied into the list.
    for (Column<double>* c : {&wage, &tax, &social, &total, &share}) c->Finish();
    sharePosition.Finish();
  }
  Column<double> wage, tax, social, total, share;
  Column<std::int32_t> sharePosition;
  py::dict failures;
};

// The same interface as WageColumns for ColumnsOf, without a share and so without its special
// values.
struct VatColumns {
  using Numbers = steuer_vat_numbers_result;
  explicit VatColumns(std::size_t n) : price(n), vat(n) {}
  void Set(std::size_t i, const Numbers& n) { price[i] = n.price, vat[i] = n.vat; }
  void Fail(std::size_t i) { price[i] = vat[i] = kNoNumber; }
  void Finish() { price.Finish(), vat.Finish(); }
  Column<double> price, vat;
  py::dict failures;
};

// The wages' columns through the call for many at once, which fills them
// in place, a piece of the list at a time: the pieces' texts stay few
// however long the list. A failed wage's error comes from the call for one.
WageColumns WageColumnsOf(const py::iterable& amounts, const std::u32string& separator) {
  const std::uint32_t c = CodePoint(separator, "separator");
  // With a separator that cannot be used, the call for many computes nothing at all and leaves no
  // kind for each row. The call for one fails amount by amount instead, so a separator of "5"
  // gives a row of NaN and an error for each wage, as the VAT columns do.
  if (!steuer_usable_decimal_separator(c))
    return ColumnsOf<WageColumns>(steuer_wage_levies_numbers, amounts, separator);
  const py::object sequence = AmountsOf(amounts);
  const auto count = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence.ptr()));
  PyObject** items = PySequence_Fast_ITEMS(sequence.ptr());
  WageColumns columns(count);
  constexpr std::size_t kPiece = 4096;
  // Sized for one piece and used again for each: 10 amounts need 10 entries, 10000 need 4096.
  std::vector<const char*> texts(std::min(count, kPiece));
  std::vector<std::size_t> sizes(texts.size());
  std::vector<steuer_kind> kinds(texts.size());
  std::vector<Failed> failed;
  for (std::size_t start = 0; start < count; start += kPiece) {
    // The last piece takes what is left: 10000 amounts make pieces of 4096, 4096 and 1808,
    // starting at 0, 4096 and 8192.
    const std::size_t n = std::min(kPiece, count - start);
    for (std::size_t j = 0; j < n; ++j) {
      const std::string_view text = TextOf(items[start + j]);
      // Only the pointer is kept, not the text. It leads into the item, which `sequence` keeps
      // alive.
      texts[j] = text.data();
      sizes[j] = text.size();
    }
    // Each pointer is moved on by `start`, so that row j of the piece is row start + j of the
    // column. The order has to follow the fields of steuer_wage_columns: five of them are double*,
    // so the compiler would not notice two that were swapped.
    const steuer_wage_columns piece{columns.wage.data() + start,   columns.tax.data() + start,
                                    columns.social.data() + start, columns.total.data() + start,
                                    columns.share.data() + start,  columns.sharePosition.data() + start};
    // The loop runs only with at least one amount, so the arrays are not empty, and the separator
    // was checked above. What can fail here is a single amount, and `kinds` tells of that.
    steuer_wage_levies_columns(texts.data(), sizes.data(), n, c, &piece, kinds.data());
    for (std::size_t j = 0; j < n; ++j) {
      // A failed row needs no call of Fail, as the C call has already written its NaN and its
      // position 0.
      if (kinds[j] == STEUER_OK) continue;
      steuer_failure* failure = nullptr;
      steuer_wage_numbers_result unused;
      // Works the wage out again only to obtain the failure, which the call for many does not
      // give. The numbers are not used.
      const steuer_kind kind = steuer_wage_levies_numbers(texts[j], sizes[j], c, &unused, &failure);
      // The index is that in the whole list: j = 5 in the second piece is row 4101.
      failed.push_back({start + j, kind, FailurePtr(failure, steuer_failure_free)});
    }
  }
  Finish(columns, failed);
  return columns;
}

// The caller builds `value` before the test, so it is made even for a zero wage and then dropped
// for None.
py::object ShareOr(const steuer_wage_result& r, py::object value) { return r.has_share ? value : py::none(); }

std::string Repr(const Wage& w) {
  return std::string("WageLevies(tax_text='") + w.r.tax_text + "', social_text='" + w.r.social_text +
         "', total_text='" + w.r.total_text + "', share_text='" + w.r.share_text + "')";
}

// A list session: blocks of bytes in, the output so far back.
class List {
 public:
  List(const std::string& mode, const std::u32string& separator, py::object thousands, py::object delimiter,
       py::object column, py::object header, py::object headerRow, py::object encoding, bool writeUtf8)
      : list_(steuer_list_new(ModeOf(mode), CodePoint(separator, "separator")), steuer_list_free) {
    // Python sees this as a MemoryError. Options left at None are not passed on below, so the
    // library's own defaults hold for them.
    if (!list_) throw std::bad_alloc();
    if (!thousands.is_none())
      steuer_list_set_thousands(list_.get(), CodePoint(thousands.cast<std::u32string>(), "thousands"));
    if (!delimiter.is_none()) SetDelimiter(delimiter.cast<std::string>());
    // The Python type decides: 2 is the second column, "2" is a header's name.
    if (py::isinstance<py::int_>(column)) {
      const auto number = column.cast<long long>();
      // Checked while the number is still signed; as a size_t, -1 would become a huge column
      // number.
      if (number < 1) throw py::value_error("column numbers count from 1");
      steuer_list_set_column_number(list_.get(), static_cast<std::size_t>(number));
    } else if (!column.is_none()) {
      const std::string name = column.cast<std::string>();
      steuer_list_set_column_name(list_.get(), name.data(), name.size());
    }
    // Three cases: None leaves the search for a header to the library, true says that there is
    // one, false that there is none.
    if (!header.is_none())
      steuer_list_set_header(list_.get(), header.cast<bool>() ? STEUER_HEADER_PRESENT : STEUER_HEADER_ABSENT);
    if (!headerRow.is_none()) {
      const auto row = headerRow.cast<long long>();
      if (row < 1) throw py::value_error("header_row counts from 1");
      steuer_list_set_header_row(list_.get(), static_cast<std::size_t>(row));
    }
    if (!encoding.is_none()) steuer_list_set_encoding(list_.get(), EncodingOf(encoding.cast<std::string>()));
    steuer_list_set_write_utf8(list_.get(), writeUtf8);
    steuer_failure* failure = nullptr;
    // The library keeps the address of output_ for the whole session, so a List must stay where it
    // is; its mutex makes it neither copyable nor movable. Anything written during the start waits
    // in output_ for the first Step. All options have to be set before this call.
    const steuer_kind kind = steuer_list_start(list_.get(), &List::Gather, &output_, &failure);
    if (kind != STEUER_OK) Raise(kind, failure);
  }

  // A list is its file's bytes: a str has lost them (its encoding, and a
  // text file's line ends), so it is refused rather than read otherwise.
  py::bytes Feed(const py::object& block) {
    if (PyUnicode_Check(block.ptr()) || !PyObject_CheckBuffer(block.ptr()))
      throw py::type_error(
          std::string("a block is bytes, as read from a file opened in binary mode ('rb'), not ") +
          Py_TYPE(block.ptr())->tp_name);
    Py_buffer view;
    // Asks for one contiguous run of bytes, so bytes, a bytearray or a plain memoryview will do,
    // while a memoryview with gaps raises.
    if (PyObject_GetBuffer(block.ptr(), &view, PyBUF_SIMPLE) != 0) throw py::error_already_set();
    // The buffer is held until Step has returned, because the block is read without the
    // interpreter's lock: meanwhile another thread cannot resize a bytearray under it. The release
    // comes after Step has taken the lock back.
    const std::unique_ptr<Py_buffer, void (*)(Py_buffer*)> release(&view, PyBuffer_Release);
    const std::string_view bytes(static_cast<const char*>(view.buf), static_cast<std::size_t>(view.len));
    // Runs without the interpreter's lock, so it may touch the buffer's memory and the session but
    // no Python object.
    return Step([&](steuer_failure** failure) {
      return steuer_list_feed(list_.get(), bytes.data(), bytes.size(), failure);
    });
  }
  py::bytes Finish() {
    // Goes through Step like a block, so what the end of the list still writes is returned here.
    return Step([&](steuer_failure** failure) { return steuer_list_finish(list_.get(), failure); });
  }
  std::uint64_t Rows() const { return Read(steuer_list_rows); }
  std::uint64_t Failed() const { return Read(steuer_list_failed); }
  std::string Encoding() const {
    // Copied to a string within the turn, so the library's pointer is not used after another
    // thread may go on with the session.
    return Read([](const steuer_list* list) { return std::string(steuer_list_encoding(list)); });
  }
  bool Guessed() const { return Read(steuer_list_encoding_guessed); }
  bool HalfCharacterDropped() const { return Read(steuer_list_half_character_dropped); }
  // (rows, character, thousands or None), or None without such rows.
  py::object Hint(steuer_hint hint) const {
    std::uint32_t character = 0, thousands = 0;
    // The count and both characters come from one turn, so they describe the same state of the
    // list.
    const std::uint64_t rows =
        Read([&](const steuer_list* list) { return steuer_list_hint(list, hint, &character, &thousands); });
    if (rows == 0) return py::none();
    const auto text = [](std::uint32_t c) { return py::cast(std::u32string(1, static_cast<char32_t>(c))); };
    // For example (3, ',', '.') when three amounts would read with a decimal comma and points
    // dropped. A `thousands` of 0 means none and becomes None.
    return py::make_tuple(rows, text(character), thousands != 0 ? text(thousands) : py::none());
  }
  // A hint that has only its count.
  py::object HintRows(steuer_hint hint) const {
    // These hints set both characters to 0, so they are not asked for.
    const std::uint64_t rows =
        Read([&](const steuer_list* list) { return steuer_list_hint(list, hint, nullptr, nullptr); });
    return rows == 0 ? py::object(py::none()) : py::object(py::int_(rows));
  }

 private:
  // The library's output callback. During Step it runs without the interpreter's lock, so it may
  // use nothing of Python's. Returning 0 tells the library to go on.
  static int Gather(void* context, const char* bytes, std::size_t size) {
    static_cast<std::string*>(context)->append(bytes, size);
    return 0;
  }
  static steuer_mode ModeOf(const std::string& mode) {
    if (mode == "wage") return STEUER_WAGE;
    if (mode == "vat") return STEUER_VAT;
    throw py::value_error("mode must be 'wage' or 'vat', not '" + mode + "'");
  }
  static steuer_encoding EncodingOf(std::string name) {
    // Lower-cases ASCII letters without the process's locale, so the names that `encoding`
    // returns, such as "UTF-16LE" and "Windows-1252", are accepted as arguments too.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name == "utf-8" || name == "utf8") return STEUER_ENCODING_UTF8;
    if (name == "utf-16le") return STEUER_ENCODING_UTF16LE;
    if (name == "utf-16be") return STEUER_ENCODING_UTF16BE;
    if (name == "windows-1252" || name == "cp1252") return STEUER_ENCODING_WINDOWS1252;
    throw py::value_error("encoding must be utf-8, utf-16le, utf-16be or windows-1252, not '" + name + "'");
  }
  void SetDelimiter(const std::string& delimiter) {
    // Compares the whole text, so an empty one or ";;" is refused and the first character taken
    // below exists.
    if (delimiter != ";" && delimiter != "," && delimiter != "\t")
      throw py::value_error("delimiter must be ';', ',' or '\\t'");
    steuer_list_set_delimiter(list_.get(), delimiter[0]);
  }
  // A block is worked out without the interpreter's lock, so that other
  // threads go on meanwhile; threads that share one session take turns at
  // it (as at one of Python's buffered files), for the session and its
  // output are one stream. The output leaves within the turn.
  template <typename Call>
  py::bytes Step(Call call) {
    steuer_failure* failure = nullptr;
    steuer_kind kind;
    std::string output;
    {
      // The order of the two locks matters: no thread waits for mutex_ while it holds the
      // interpreter's lock, or it would hold up all the others. At the end of the block the turn
      // ends first, and only then is the interpreter's lock taken back.
      py::gil_scoped_release release;
      const std::lock_guard turn(mutex_);
      kind = call(&failure);
      // Taken even when the call failed: what it wrote before is then dropped with the exception
      // and does not turn up in a later result.
      output.swap(output_);
      // After the swap, output_ has the empty string's small buffer, so without this it would grow
      // step by step again.
      output_.reserve(output.size());  // the next block's is likely as long
    }
    // Only after the block, since making the error and the bytes needs the interpreter's lock.
    if (kind != STEUER_OK) Raise(kind, failure);
    return py::bytes(output);
  }
  // The session's state, read in a turn of its own: waited for without the
  // interpreter's lock while another thread works out a block.
  template <typename Reader>
  std::invoke_result_t<Reader&, const steuer_list*> Read(Reader reader) const {
    // Tried first without waiting, so a session that nobody else is using costs no release of the
    // interpreter's lock.
    std::unique_lock turn(mutex_, std::try_to_lock);
    if (!turn.owns_lock()) {
      py::gil_scoped_release release;
      // The interpreter's lock is taken back after this while mutex_ is held. That cannot
      // deadlock, because threads that hold the interpreter's lock only try mutex_ and let go of
      // their lock before they wait for it.
      turn.lock();
    }
    // Both locks are held here. A reader must not call back into Step or Read, as the mutex is not
    // recursive.
    return reader(list_.get());
  }

  std::unique_ptr<steuer_list, decltype(&steuer_list_free)> list_;
  std::string output_;
  // Guards list_ and output_ together. Mutable because the const getters take a turn as well.
  mutable std::mutex mutex_;
};

}  // namespace

// The name has to match that of the built extension module, since Python looks for an init
// function made from it.
PYBIND11_MODULE(_steuer, m) {
  m.doc() = "Wage levies and VAT on amounts in kroner, exact as the Steuerberechnung programs.";

  py::class_<Wage>(m, "WageLevies", "The wage page's results: amounts as floats and as the program's texts.")
      .def_property_readonly(
          "wage", [](const Wage& w) { return w.r.wage; }, "The wage as read and stored.")
      .def_property_readonly(
          "tax", [](const Wage& w) { return w.r.tax; }, "Wage tax.")
      .def_property_readonly(
          "social", [](const Wage& w) { return w.r.social; }, "Social contributions.")
      .def_property_readonly(
          "total", [](const Wage& w) { return w.r.total; }, "Tax and social contributions.")
      .def_property_readonly(
          "share", [](const Wage& w) { return ShareOr(w.r, py::float_(w.r.share)); },
          "The total in per cent of the wage; None for a zero wage.")
      .def_property_readonly(
          "share_position", [](const Wage& w) { return ShareOr(w.r, py::int_(w.r.share_position)); },
          "The bar's position (the share rounded); None for a zero wage.")
      .def_property_readonly(
          "tax_text", [](const Wage& w) { return py::str(w.r.tax_text); }, "Tax, or 'keine Steuern'.")
      .def_property_readonly("social_text", [](const Wage& w) { return py::str(w.r.social_text); })
      .def_property_readonly("total_text", [](const Wage& w) { return py::str(w.r.total_text); })
      .def_property_readonly(
          "share_text", [](const Wage& w) { return py::str(w.r.share_text); },
          "'23,5% des Lohnes sind Abgaben'; '' for a zero wage.")
      .def("__repr__", &Repr);

  py::class_<Vat>(m, "Vat", "The VAT page's result.")
      .def_property_readonly(
          "price", [](const Vat& v) { return v.r.price; }, "The price as read and stored.")
      .def_property_readonly("vat", [](const Vat& v) { return v.r.vat; })
      .def_property_readonly("vat_text", [](const Vat& v) { return py::str(v.r.vat_text); })
      .def("__repr__", [](const Vat& v) { return std::string("Vat(vat_text='") + v.r.vat_text + "')"; });

  // pybind11 passes a str as its UTF-8 and bytes as they are, in a view that is valid for the
  // call, so the amount is not copied on its way to the C function.
  m.def(
      "wage_levies",
      [](std::string_view amount, const std::u32string& separator) {
        return One<Wage>(steuer_wage_levies, amount, separator);
      },
      py::arg("amount"), py::kw_only(), py::arg("separator") = U".",
      "Wage tax, social contributions, their total and share of the wage `amount`, read with the decimal "
      "separator `separator`. Raises SteuerError.");
  m.def(
      "vat",
      [](std::string_view price, const std::u32string& separator) {
        return One<Vat>(steuer_vat, price, separator);
      },
      py::arg("price"), py::kw_only(), py::arg("separator") = U".",
      "20 % VAT on `price`. Raises SteuerError.");
  m.def(
      "wage_levies_many",
      [](const py::iterable& amounts, const std::u32string& separator) {
        return Many<Wage>(steuer_wage_levies, amounts, separator);
      },
      py::arg("amounts"), py::kw_only(), py::arg("separator") = U".",
      "wage_levies of each amount (str or bytes) in one call: a list of WageLevies, with a SteuerError in "
      "place of each amount that fails. A single text is refused (TypeError), not read a character at a "
      "time.");
  m.def(
      "vat_many",
      [](const py::iterable& prices, const std::u32string& separator) {
        return Many<Vat>(steuer_vat, prices, separator);
      },
      py::arg("prices"), py::kw_only(), py::arg("separator") = U".",
      "vat of each price in one call: a list of Vat, with a SteuerError in place of each price that fails.");
  // Registered before the function that returns it, so that pybind11 can put its Python name into
  // that function's signature. No constructor is bound: objects come only from
  // wage_levies_columns, moved into their Python object.
  py::class_<WageColumns>(m, "WageColumns",
                          "The wage page's numbers of many wages, a column each (array.array of float, "
                          "share_position of int; the same array every time it is read). A "
                          "failed wage's row holds NaN (share_position 0), and its SteuerError stands in "
                          "failures under its index; a zero wage's share is NaN.")
      .def("__len__", [](const WageColumns& c) { return c.wage.size(); })
      .def_property_readonly("wage", [](const WageColumns& c) { return c.wage.Array(); })
      .def_property_readonly("tax", [](const WageColumns& c) { return c.tax.Array(); })
      .def_property_readonly("social", [](const WageColumns& c) { return c.social.Array(); })
      .def_property_readonly("total", [](const WageColumns& c) { return c.total.Array(); })
      .def_property_readonly("share", [](const WageColumns& c) { return c.share.Array(); })
      .def_property_readonly("share_position", [](const WageColumns& c) { return c.sharePosition.Array(); })
      .def_readonly("failures", &WageColumns::failures);
  py::class_<VatColumns>(m, "VatColumns",
                         "Many prices and their VAT, a column each (array.array of float, the same array "
                         "every time it is read); a failed price's row holds NaN, and its "
                         "SteuerError stands in failures under its index.")
      .def("__len__", [](const VatColumns& c) { return c.price.size(); })
      .def_property_readonly("price", [](const VatColumns& c) { return c.price.Array(); })
      .def_property_readonly("vat", [](const VatColumns& c) { return c.vat.Array(); })
      .def_readonly("failures", &VatColumns::failures);
  m.def(
      "wage_levies_columns",
      [](const py::iterable& amounts, const std::u32string& separator) {
        return WageColumnsOf(amounts, separator);
      },
      py::arg("amounts"), py::kw_only(), py::arg("separator") = U".",
      "The numbers of wage_levies for many amounts in one call, without their texts, as columns: the fast "
      "way to the values of a long list.");
  // Goes amount by amount through ColumnsOf, since the C interface has a call for many at once for
  // wages but not for VAT.
  m.def(
      "vat_columns",
      [](const py::iterable& prices, const std::u32string& separator) {
        return ColumnsOf<VatColumns>(steuer_vat_numbers, prices, separator);
      },
      py::arg("prices"), py::kw_only(), py::arg("separator") = U".",
      "The numbers of vat for many prices in one call, as columns.");
  m.def(
      "read_amount",
      [](std::string_view text, const std::u32string& separator) {
        double value = 0;
        steuer_failure* failure = nullptr;
        const steuer_kind kind =
            steuer_read_amount(text.data(), text.size(), CodePoint(separator, "separator"), &value, &failure);
        if (kind != STEUER_OK) Raise(kind, failure);
        return value;
      },
      py::arg("text"), py::kw_only(), py::arg("separator") = U".", "The float an amount text is stored as.");
  m.def(
      "write_amount",
      [](double value, const std::u32string& separator) {
        char text[STEUER_AMOUNT_TEXT_SIZE];
        steuer_failure* failure = nullptr;
        // The length is not asked for, as the text ends in a NUL, which py::str below relies on. A
        // NaN has no text and raises with the kind STEUER_INVALID_OP.
        const steuer_kind kind =
            steuer_write_amount(value, CodePoint(separator, "separator"), text, nullptr, &failure);
        if (kind != STEUER_OK) Raise(kind, failure);
        return py::str(text);
      },
      py::arg("value"), py::kw_only(), py::arg("separator") = U".",
      "A float as the programs write it: 15 significant digits.");
  // A text that is not exactly one character raises ValueError rather than giving False; the same
  // holds for the thousands separator below.
  m.def(
      "usable_decimal_separator",
      [](const std::u32string& c) { return steuer_usable_decimal_separator(CodePoint(c, "c")) != 0; },
      py::arg("c"), "Whether `c` can be the decimal separator.");
  m.def(
      "usable_thousands_separator",
      [](const std::u32string& c) { return steuer_usable_thousands_separator(CodePoint(c, "c")) != 0; },
      py::arg("c"), "Whether `c` can group thousands.");
  m.def(
      "kind_text", [](int kind) { return py::str(steuer_kind_text(static_cast<steuer_kind>(kind))); },
      py::arg("kind"),
      "The text of a failure that names nothing of the input (Kind.INVALID_OP, Kind.OVERFLOW): what the "
      "window shows for a zero wage's share; '' for the other kinds, whose texts name what failed.");
  m.def("library_version", &steuer_version, "The version of the calculations.");
  m.attr("MAX_AMOUNT_BYTES") = STEUER_MAX_AMOUNT_BYTES;

  // The arguments have to stand in the order of List's constructor. Six of them in a row are plain
  // py::object, so two that were swapped would compile and only go wrong at run time. All but the
  // mode must be given by name.
  py::class_<List>(
      m, "List",
      "A list session: feed() blocks of bytes, finish(); each returns the output so far. Threads "
      "that share a session take turns at it.")
      .def(py::init<const std::string&, const std::u32string&, py::object, py::object, py::object, py::object,
                    py::object, py::object, bool>(),
           py::arg("mode") = "wage", py::kw_only(), py::arg("separator") = U".",
           py::arg("thousands") = py::none(), py::arg("delimiter") = py::none(),
           py::arg("column") = py::none(), py::arg("header") = py::none(), py::arg("header_row") = py::none(),
           py::arg("encoding") = py::none(), py::arg("write_utf8") = false)
      .def("feed", &List::Feed, py::arg("block"))
      .def("finish", &List::Finish)
      .def_property_readonly("rows", &List::Rows, "Rows with an amount or an error.")
      .def_property_readonly("failed", &List::Failed, "Rows with an error text.")
      .def_property_readonly("encoding", &List::Encoding,
                             "'UTF-8', 'UTF-16LE', 'UTF-16BE', 'Windows-1252'; '' until known.")
      .def_property_readonly("encoding_guessed", &List::Guessed)
      .def_property_readonly("half_character_dropped", &List::HalfCharacterDropped)
      .def_property_readonly(
          "other_decimal_hint", [](const List& l) { return l.Hint(STEUER_HINT_OTHER_DECIMAL); },
          "(rows, separator, thousands or None) of failed amounts that read with another decimal separator.")
      .def_property_readonly(
          "thousands_hint", [](const List& l) { return l.Hint(STEUER_HINT_THOUSANDS); },
          "(rows, separator, None) of failed amounts that read with a thousands separator dropped.")
      .def_property_readonly(
          "groups_hint", [](const List& l) { return l.Hint(STEUER_HINT_GROUPS); },
          "(rows, separator, thousands) of amounts read whose decimal separator stands as a thousands "
          "separator would (2.000), and nowhere else in the list: they may be thousands, read so.")
      .def_property_readonly(
          "currency_hint", [](const List& l) { return l.HintRows(STEUER_HINT_CURRENCY); },
          "How many failed amounts carry a currency (2.000,00 kr) and would read without it, or None: the "
          "column was saved as currency.")
      .def_property_readonly(
          "totals_hint", [](const List& l) { return l.HintRows(STEUER_HINT_TOTALS); },
          "How many wage rows hold the sum of the wages above them (Summe, Total) with levies other than the "
          "sum of theirs, or None: the rates rise with the wage, so the rows' results are to be added up.");
}
