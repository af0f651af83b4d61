// SPDX-License-Identifier: MIT
#include "Table.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <utility>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "table/Currency.h"
#include "table/Thousands.h"
#include "text/Escape.h"
#include "text/Utf8.h"

namespace table {

inline namespace STEUER_BACKEND_NAMESPACE {
namespace {

constexpr std::string_view kWageColumns[] = {"Steuern",     "Sozialabgaben", "Gesamt",
                                             "Anteil in %", "Balken",        "Fehler"};
constexpr std::string_view kVatColumns[] = {"MwSt", "Fehler"};

// Written out when this much has piled up, and after every block read.
constexpr std::size_t kOutputBlock = 1 << 16;

bool EmptyField(std::string_view field) { return field.empty() || field == "\"\""; }

// The thousands separators a hint may offer, in the order they are tried.
constexpr char32_t kHintedThousands[] = {U'.', U',', U' ', U'\''};

// Whether `text` reads as an amount once `thousands` are dropped from it.
bool Reads(std::string_view text, const ThousandsSeparators& thousands, steuer::AmountFormat format) {
  const std::optional<std::string> plain = WithoutThousands(text, thousands);
  return steuer::ReadsAsAmount(plain ? *plain : text, format);
}

std::span<const std::string_view> ResultColumns(Mode mode) {
  if (mode == Mode::kWage) return kWageColumns;
  return kVatColumns;
}

}  // namespace

std::optional<TableError> CheckOptions(const TableOptions& options) {
  const auto refuse = [](std::string message) {
    return TableError{TableProblem::kOptions, std::move(message)};
  };
  const char32_t decimal = options.format.DecimalSeparator();
  if (!steuer::UsableDecimalSeparator(decimal))
    return refuse(
        "the decimal separator must not be a digit, sign, E, e, blank, control or invisible character");
  if (!options.thousands) return std::nullopt;
  if (!steuer::UsableThousandsSeparator(*options.thousands))
    return refuse("the thousands separator must not be a digit, sign, E, e, control or invisible character");
  if (*options.thousands == decimal)
    return refuse("the thousands separator must differ from the decimal separator " +
                  std::string(options.format.SeparatorUtf8()));
  return std::nullopt;
}

TableConverter::TableConverter(TableOptions options, Sink& sink) : options_(std::move(options)), sink_(sink) {
  if (std::optional<TableError> refused = CheckOptions(options_)) throw *std::move(refused);
  if (options_.thousands) thousands_ = ThousandsSeparators(*options_.thousands);
  searching_ = options_.headerRow == 0 && options_.header != Header::kAbsent && options_.column.number == 0;
}

void TableConverter::Feed(std::string_view bytes) {
  if (summary_.encoding) {
    Decode(bytes);
  } else {
    prefix_.append(bytes);
    if (prefix_.size() >= kDetectionBytes) Detect(false);
  }
  Flush();
}

[[gnu::cold]] void TableConverter::Finish() {
  if (!summary_.encoding) Detect(true);
  if (watchingAscii_) DecodeWatchingAscii({}, true);
  if (decoder_) {
    decoded_.clear();
    summary_.halfCharacterDropped = !decoder_->Finish(decoded_);
    Text(decoded_, false);
  }
  Text({}, true);
  rows_->Finish(*this);
  if (searching_) StopSearching();
  Flush();
  // An input of nothing but its mark comes back as it was.
  if (!markWritten_ && summary_.encoding->byteOrderMark != 0 && !options_.writeUtf8) {
    sink_.Write(ByteOrderMark(summary_.encoding->encoding));
    markWritten_ = true;
  }
}

// Once per table, as StartLayout: small rather than fast.
[[gnu::cold]] void TableConverter::Detect(bool complete) {
  const std::string_view head = std::string_view(prefix_).substr(0, kDetectionBytes);
  if (IsWorkbook(head))
    throw TableError{TableProblem::kWorkbook,
                     "a workbook, not a CSV export: save the sheet as \"Text CSV\" (LibreOffice) or \"CSV "
                     "UTF-8\" (Excel) and give that file"};
  const Detected detected = DetectEncoding(head, complete, options_.encoding);
  summary_.encoding = detected;
  if (!Encodable(detected.encoding, options_.format.DecimalSeparator()))
    throw TableError{TableProblem::kEncoding,
                     "the decimal separator " + std::string(options_.format.SeparatorUtf8()) +
                         " cannot be written in " + std::string(NameOf(detected.encoding))};
  if (detected.encoding != Encoding::kUtf8) decoder_.emplace(detected.encoding);
  // ASCII alone says nothing of the encoding: a Windows-1252 export may
  // show its first umlaut only after the prefix.
  watchingAscii_ =
      detected.encoding == Encoding::kUtf8 && !options_.encoding && detected.byteOrderMark == 0 &&
      std::all_of(head.begin(), head.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::string prefix = std::exchange(prefix_, {});
  Decode(std::string_view(prefix).substr(detected.byteOrderMark));
}

void TableConverter::Decode(std::string_view bytes) {
  if (watchingAscii_) return DecodeWatchingAscii(bytes, false);
  if (!decoder_) return Text(bytes, false);
  decoded_.clear();
  decoder_->Decode(bytes, decoded_);
  Text(decoded_, false);
}

// UTF-8 that has been ASCII so far: its first other character tells
// whether it is UTF-8 after all or Windows-1252, which reads ASCII alike,
// so that nothing already read or written changes.
void TableConverter::DecodeWatchingAscii(std::string_view bytes, bool complete) {
  const auto other =
      std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  const std::size_t ascii = heldBytes_.empty() ? static_cast<std::size_t>(other - bytes.begin()) : 0;
  if (ascii == bytes.size() && !complete) return Text(bytes, false);
  Text(bytes.substr(0, ascii), false);
  heldBytes_.append(bytes.substr(ascii));
  const std::string rest = std::exchange(heldBytes_, {});
  if (rest.empty()) return;
  if (text::DecodeUtf8(rest).length == 0 && !complete && rest.size() < 4 &&
      text::CouldBeginUtf8Character(rest)) {
    heldBytes_ = rest;  // the next block completes it
    return;
  }
  watchingAscii_ = false;
  if (text::DecodeUtf8(rest).length == 0 &&
      Encodable(Encoding::kWindows1252, options_.format.DecimalSeparator())) {
    summary_.encoding = Detected{Encoding::kWindows1252, 0, true};
    decoder_.emplace(Encoding::kWindows1252);
  }
  Decode(rest);
}

void TableConverter::Text(std::string_view text, bool complete) {
  if (rows_) return rows_->Feed(text, *this);
  char delimiter = options_.delimiter;
  if (delimiter == '\0') {
    setup_.append(text);
    const LikelyDelimiter likely = FindLikelyDelimiter(setup_, complete || setup_.size() > kMaxRowBytes);
    if (!likely.known) return;
    delimiter = likely.delimiter;
  }
  // A table of one column has none: its results get the usual one.
  if (delimiter == '\0') {
    const Encoding encoding = summary_.encoding->encoding;
    const bool utf16 = encoding == Encoding::kUtf16LE || encoding == Encoding::kUtf16BE;
    delimiter = utf16 ? '\t' : options_.format.DecimalSeparator() == U',' ? ';' : ',';
  }
  summary_.delimiter = delimiter;
  rows_.emplace(delimiter, kMaxRowBytes);
  const std::string setup = std::exchange(setup_, {});
  rows_->Feed(setup.empty() ? text : std::string_view(setup), *this);
}

void TableConverter::OnRow(const Row& row) {
  if (summary_.layout) {
    WriteDataRow(row);
    if (out_.size() >= kOutputBlock) Flush();
  } else if (options_.headerRow != 0) {
    if (++rowsBefore_ < options_.headerRow) return WriteAsItStands(row);
    StartLayout(row, Header::kPresent);
    WriteHeader(row);
  } else if (searching_) {
    SearchHeader(row);
  } else if (row.text.empty() && !row.tooLong && !row.openQuote) {
    out_.append(row.lineEnd);  // an empty line before the first row
  } else {
    StartLayout(row, options_.header);
    if (summary_.layout->header == Header::kPresent)
      WriteHeader(row);
    else
      WriteDataRow(row);
  }
}

// A header may stand below a title and empty rows: rows with at most one
// field that is not empty. The first row that names the amounts' column
// is the header, and those above it stay as they are; when none does
// before another row, the first row decides as it would alone.
[[gnu::cold]] void TableConverter::SearchHeader(const Row& row) {
  held_.push_back({std::string(row.text), std::string(row.lineEnd), row.tooLong, row.openQuote});
  bool names = false, titleLike = !row.tooLong;
  if (!row.tooLong) {
    const std::vector<std::string> values = FieldValues(row.text);
    names = !NamingColumns(options_.mode, values, options_.column).empty();
    titleLike =
        std::count_if(values.begin(), values.end(), [](const std::string& v) { return !v.empty(); }) <= 1;
  }
  if (names) {
    searching_ = false;
    const std::vector<HeldRow> above(std::make_move_iterator(held_.begin()),
                                     std::make_move_iterator(held_.end() - 1));
    held_.clear();
    for (const HeldRow& h : above) WriteAsItStands({h.text, h.lineEnd, h.tooLong, h.openQuote});
    StartLayout(row, options_.header);
    WriteHeader(row);
  } else if (!titleLike || held_.size() >= kHeaderSearchRows) {
    StopSearching();
  }
}

[[gnu::cold]] void TableConverter::StopSearching() {
  searching_ = false;
  const std::vector<HeldRow> held = std::exchange(held_, {});
  for (const HeldRow& h : held) OnRow({h.text, h.lineEnd, h.tooLong, h.openQuote});
}

// A row above the header: a title, kept as it is.
[[gnu::cold]] void TableConverter::WriteAsItStands(const Row& row) {
  if (row.tooLong)
    throw TableError{TableProblem::kRowTooLong,
                     "a row above the header is longer than " + std::to_string(kMaxRowBytes) + " bytes"};
  out_.append(row.text);
  if (row.openQuote) out_ += '"';
  out_.append(row.lineEnd);
  ++summary_.rowsAboveHeader;
}

[[gnu::cold]] void TableConverter::StartLayout(const Row& row, Header header) {
  if (row.tooLong)
    throw TableError{TableProblem::kRowTooLong,
                     "the first row is longer than " + std::to_string(kMaxRowBytes) + " bytes"};
  const std::vector<std::string> values = FieldValues(row.text);
  Layout layout = ChooseLayout(options_.mode, values, options_.column, header);
  if (layout.header == Header::kAuto)
    layout.header =
        Reads(values[layout.column], thousands_, options_.format) ? Header::kAbsent : Header::kPresent;
  summary_.layout = layout;
  width_ = fields_.size();
}

[[gnu::cold]] void TableConverter::WriteHeader(const Row& row) {
  out_.append(row.text);
  for (const std::string_view name : ResultColumns(options_.mode)) {
    out_ += summary_.delimiter;
    AppendField(out_, name, summary_.delimiter);
  }
  out_.append(row.lineEnd);
}

// A row's fields, unquoted; fields_ holds where they lie.
[[gnu::cold]] std::vector<std::string> TableConverter::FieldValues(std::string_view row) {
  SplitFields(row, summary_.delimiter, fields_);
  std::vector<std::string> values;
  for (const FieldSpan& f : fields_) values.push_back(Unquoted(row.substr(f.begin, f.end - f.begin)));
  return values;
}

void TableConverter::WriteDataRow(const Row& row) {
  const char delimiter = summary_.delimiter;
  if (row.text.empty() && !row.tooLong && !row.openQuote) {
    out_.append(row.lineEnd);
    return;
  }
  if (row.tooLong) {
    out_.append(width_ > 0 ? width_ - 1 : 0, delimiter);  // its fields, empty
  } else {
    SplitFields(row.text, delimiter, fields_);
    out_.append(row.text);
    if (row.openQuote) out_ += '"';
    if (fields_.size() < width_) out_.append(width_ - fields_.size(), delimiter);
  }
  out_ += delimiter;
  const std::size_t column = summary_.layout->column;
  const auto fieldAt = [&](std::size_t i) {
    return row.text.substr(fields_[i].begin, fields_[i].end - fields_[i].begin);
  };
  bool blank = !row.tooLong && !row.openQuote;
  for (std::size_t i = 0; blank && i < fields_.size(); ++i) blank = EmptyField(fieldAt(i));
  if (blank) {
    AppendEmptyResults();  // an empty row: no amount, no error
    out_.append(row.lineEnd);
    return;
  }
  ++summary_.rows;
  if (row.tooLong) {
    AppendFailure(RowTooLongText());
  } else if (row.openQuote) {
    AppendFailure(kOpenQuoteText);
  } else if (fields_.size() > width_) {
    // In a table of one column the delimiter was only assumed: it may be
    // the amounts' decimal separator.
    if (width_ == 1) NoteHints(row.text);
    AppendFailure(ExtraFieldsText(fields_.size(), width_, summary_.layout->header == Header::kPresent));
  } else if (column >= fields_.size()) {
    AppendFailure(MissingFieldText(column));
  } else if (const std::string_view field = fieldAt(column); field.starts_with('"')) {
    AppendResults(Unquoted(field));
  } else {
    AppendResults(field);
  }
  if (rowWage_) {
    NoteTotal(row);
    rowWage_.reset();
  }
  out_.append(row.lineEnd);
}

// A wage row that may be the sheet's total. Its fields are looked at only
// for the rare wage that is a sum of those above.
void TableConverter::NoteTotal(const Row& row) {
  const auto [wage, levies] = *rowWage_;
  const bool total = totals_.IsSumAbove(wage) && LooksLikeTotal(row);
  if (totals_.Misleads(wage, levies, total)) ++summary_.totals.rows;
}

// Named as a total, or with nothing beside its amount (in a list of more
// than one column).
bool TableConverter::LooksLikeTotal(const Row& row) const {
  const std::size_t column = summary_.layout->column;
  bool alone = fields_.size() > 1;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i == column) continue;
    const std::string_view field = row.text.substr(fields_[i].begin, fields_[i].end - fields_[i].begin);
    if (NamesATotal(field.starts_with('"') ? std::string_view(Unquoted(field)) : field)) return true;
    alone = alone && EmptyField(field);
  }
  return alone;
}

// A failed amount that another decimal separator, or a thousands
// separator, would read: most likely the whole column is written so. One
// that carries a currency counts only as such, if it would read without.
[[gnu::cold]] void TableConverter::NoteHints(std::string_view amount) {
  if (const std::optional<std::string> bare = WithoutCurrency(amount)) {
    if (Reads(*bare, thousands_, options_.format) || ReadsOtherwise(*bare, nullptr)) ++summary_.currency.rows;
    return;
  }
  ReadsOtherwise(amount, &summary_);
}

// Whether the other decimal separator or a thousands separator reads
// `amount`; counted in `tally`'s hints when there is one.
bool TableConverter::ReadsOtherwise(std::string_view amount, TableSummary* tally) const {
  const char32_t decimal = options_.format.DecimalSeparator();
  // The other decimal separator, and where nothing else is named, today's
  // as its thousands separator ("2,000.00" read with a comma).
  const char32_t other = decimal == U',' ? U'.' : U',';
  // "2.000" read with a comma reads with a point both as 2 and as 2000; a
  // list written so far more often holds whole thousands, so only the
  // thousands separator is offered for it (below).
  const std::string_view otherText = other == U'.' ? "." : ",";
  const bool likeGroups = !options_.thousands && GroupingOf(amount, otherText) == Grouping::kLikeGroups;
  bool reads = false;
  if (!likeGroups) {
    if (Reads(amount, thousands_, other)) {
      reads = true;
      if (tally) {
        tally->otherDecimal.character = other;
        ++tally->otherDecimal.rows;
      }
    } else if (!options_.thousands && Reads(amount, ThousandsSeparators(decimal), other)) {
      reads = true;
      if (tally) tally->otherDecimal = {tally->otherDecimal.rows + 1, other, decimal};
    }
  }
  if (options_.thousands) return reads;
  for (const char32_t t : kHintedThousands) {
    if (t == decimal || !Reads(amount, ThousandsSeparators(t), options_.format)) continue;
    if (tally) {
      tally->thousands.character = t;
      ++tally->thousands.rows;
    }
    return true;
  }
  return reads;
}

// An amount read: whether its decimal separator might be a thousands one.
void TableConverter::NoteGrouping(std::string_view amount) {
  const char32_t decimal = options_.format.DecimalSeparator();
  if (options_.thousands || fractionSeen_ || (decimal != U'.' && decimal != U',')) return;
  switch (GroupingOf(amount, options_.format.SeparatorUtf8())) {
    case Grouping::kNone:
      return;
    case Grouping::kLikeGroups:
      summary_.groups = {summary_.groups.rows + 1, decimal == U',' ? U'.' : U',', decimal};
      return;
    case Grouping::kFraction:
      fractionSeen_ = true;
      summary_.groups = {};
      return;
  }
}

void TableConverter::AppendResults(std::string_view amount) {
  const char delimiter = summary_.delimiter;
  // A number needs quotes only where its separator is the delimiter or a quote.
  const bool quoted = options_.format.SeparatorUtf8() == std::string_view(&delimiter, 1) ||
                      options_.format.SeparatorUtf8() == "\"";
  const auto field = [&](std::string_view value) {
    if (quoted)
      AppendField(out_, value, delimiter);
    else
      out_.append(value);
    out_ += delimiter;
  };
  if (amount.size() > steuer::kMaxAmountInputBytes) return AppendFailure(AmountTooLongText());
  const std::optional<std::string> plain = WithoutThousands(amount, thousands_);
  const std::string_view text = plain ? std::string_view(*plain) : amount;
  try {
    if (options_.mode == Mode::kVat) {
      field(steuer::CalcVat(text, options_.format));
      NoteGrouping(text);
      return;
    }
    steuer::WageValues values;
    const steuer::WageLevies r = steuer::CalcWageLevies(text, options_.format, values);
    rowWage_ = {values.Wage, values.Total};
    NoteGrouping(text);
    field(r.TaxText.View() == steuer::kNoTax ? "0" : r.TaxText.View());
    field(r.SocialText.View());
    field(r.TotalText.View());
    if (r.HasShare) {
      std::string_view share = r.ShareText.View();
      share.remove_suffix(steuer::kShareSuffix.size());
      field(share);
      char position[8];
      field({position, static_cast<std::size_t>(std::to_chars(position, position + 8, r.SharePosition).ptr -
                                                position)});
    } else {
      out_ += delimiter;
      out_ += delimiter;
    }
  } catch (const steuer::EConvertError& failure) {
    NoteHints(amount);
    // The text as it stood in the table, not as it was read.
    AppendFailure(
        steuer::FailureReportText(plain ? steuer::EConvertError(amount).Message() : failure.Message()));
  } catch (const steuer::EFailure& failure) {
    AppendFailure(steuer::FailureReportText(failure.Message()));
  }
}

void TableConverter::AppendEmptyResults() {
  out_.append(ResultColumns(options_.mode).size() - 1, summary_.delimiter);
}

// Empty results and the error's text, which counts the row as failed.
void TableConverter::AppendFailure(std::string_view text) {
  ++summary_.failed;
  AppendEmptyResults();
  scratch_.clear();
  text::AppendEscaped(text, [this](std::string_view piece) { scratch_.append(piece); });
  AppendField(out_, scratch_, summary_.delimiter);
}

void TableConverter::Flush() {
  if (out_.empty()) return;
  const Detected& detected = *summary_.encoding;
  if (!markWritten_ && detected.byteOrderMark != 0 && !options_.writeUtf8)
    sink_.Write(ByteOrderMark(detected.encoding));
  markWritten_ = true;
  if (detected.encoding == Encoding::kUtf8 || options_.writeUtf8) {
    sink_.Write(out_);
  } else {
    encoded_.clear();
    Encode(detected.encoding, out_, encoded_);
    sink_.Write(encoded_);
  }
  out_.clear();
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace table
