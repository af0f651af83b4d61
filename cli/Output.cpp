// SPDX-License-Identifier: MIT
#include "Output.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "text/Escape.h"

namespace cli {
// Does the writing for Output: text passes through the buffer and leaves by WriteAll, in the order
// it was appended. Bytes still in the buffer at the end need a Flush, as no destructor writes
// them.
void Output::AppendAfterFlush(std::string_view text) {
  Flush();
  // A long text goes out as it is rather than through a copy.
  if (text.size() > kBufferSize) return WriteAll(text);
  std::memcpy(buffer_.get(), text.data(), text.size());
  size_ = text.size();
}

void Output::AppendInteger(int value) {
  char digits[16];
  // Sixteen characters hold any int of 32 bits with its sign (11 at most), so error is not looked
  // at.
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  Append({digits, static_cast<std::size_t>(end - digits)});
}

void Output::AppendEscaped(std::string_view text) {
  text::AppendEscaped(text, [this](std::string_view piece) { Append(piece); });
}

void Output::Flush() {
  WriteAll({buffer_.get(), size_});
  size_ = 0;
}

void Output::WriteAll(std::string_view bytes) {
  // One write may take only a part; the loop goes on with the rest.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw IoError{"write", errno};
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace cli
