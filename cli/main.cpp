// SPDX-License-Identifier: MIT
// steuer-cli: the wage and VAT calculations for many amounts at once.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "winlib/Regional.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: steuer-cli [--separator=C] lohn|mwst [AMOUNT...]\n"
    "\n"
    "Computes wage levies (lohn) or 20 % VAT (mwst) for each AMOUNT, or for\n"
    "each line of standard input when no AMOUNT is given. One tab-separated\n"
    "line per amount:\n"
    "  lohn  tax, social contributions, total, share position, share sentence\n"
    "  mwst  tax\n"
    "  error and the message, for an amount that cannot be computed\n"
    "\n"
    "  --separator=C  decimal separator (one character); default: the\n"
    "                 locale's, from LC_ALL, LC_NUMERIC or LANG\n"
    "  --help         show this text\n"
    "\n"
    "Exit status: 0 all computed, 1 some failed, 2 usage error.\n";

enum class Mode { kWage, kVat };

class Output {
 public:
  ~Output() { Flush(); }
  void Append(std::string_view s) {
    buffer_.append(s);
    if (buffer_.size() >= kFlushSize) Flush();
  }
  void Flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  std::string buffer_;
};

void AppendWage(Output& out, std::string_view amount) {
  const steuer::WageLevies r = steuer::CalcWageLevies(amount);
  out.Append(r.TaxText);
  out.Append("\t");
  out.Append(r.SocialText);
  out.Append("\t");
  out.Append(r.TotalText);
  out.Append("\t");
  if (r.HasShare) {
    out.Append(std::to_string(r.SharePosition));
    out.Append("\t");
    out.Append(r.ShareText);
  } else {
    out.Append("\t");
  }
}

// Returns false when the amount failed.
bool Compute(Output& out, Mode mode, std::string_view amount) {
  try {
    if (mode == Mode::kWage)
      AppendWage(out, amount);
    else
      out.Append(steuer::CalcVat(amount));
    out.Append("\n");
    return true;
  } catch (const steuer::EFailure& failure) {
    out.Append("error\t");
    out.Append(steuer::FailureReportText(failure.Message()));
    out.Append("\n");
    return false;
  }
}

// Feeds each line of standard input without its "\n" and a "\r" before it.
template <typename LineHandler>
void ForEachInputLine(LineHandler&& handle) {
  std::string pending;
  char block[1 << 16];
  auto emit = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    handle(line);
  };
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, stdin)) > 0) {
    std::string_view chunk(block, got);
    for (std::size_t nl; (nl = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(nl + 1)) {
      if (pending.empty()) {
        emit(chunk.substr(0, nl));
      } else {
        pending.append(chunk.substr(0, nl));
        emit(pending);
        pending.clear();
      }
    }
    pending.append(chunk);
  }
  if (!pending.empty()) emit(pending);
}

// Decodes exactly one UTF-8 character, or nothing.
std::optional<char32_t> SingleCharacter(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t size = lead < 0x80                   ? 1
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                           : lead >= 0xE0                ? 3
                           : lead >= 0xC2                ? 2
                                                         : 0;
  if (size == 0 || s.size() != size) return std::nullopt;
  char32_t c = size == 1 ? lead : lead & (0x7F >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < smallest[size] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

int UsageError(std::string_view complaint) {
  std::fprintf(stderr, "steuer-cli: %.*s\n%.*s", static_cast<int>(complaint.size()), complaint.data(),
               static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<char32_t> separator;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
      return 0;
    }
    if (option.starts_with("--separator=")) {
      separator = SingleCharacter(option.substr(std::strlen("--separator=")));
      if (!separator) return UsageError("--separator needs exactly one character");
    } else {
      return UsageError("unknown option " + std::string(option));
    }
  }
  if (i == argc) return UsageError("missing mode lohn or mwst");
  const std::string_view modeName = argv[i++];
  if (modeName != "lohn" && modeName != "mwst") return UsageError("unknown mode " + std::string(modeName));
  const Mode mode = modeName == "lohn" ? Mode::kWage : Mode::kVat;

  steuer::SetDecimalSeparator(separator.value_or(winlib::RegionalDecimalSeparator()));
  Output out;
  bool allComputed = true;
  if (i < argc) {
    for (; i < argc; ++i) allComputed &= Compute(out, mode, argv[i]);
  } else {
    ForEachInputLine([&](std::string_view line) { allComputed &= Compute(out, mode, line); });
  }
  return allComputed ? 0 : 1;
}
