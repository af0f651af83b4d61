// SPDX-License-Identifier: MIT
#pragma once

#include <cstring>
#include <memory>
#include <string_view>

namespace cli {

// A failed read or write: the program stops and reports it.
struct IoError {
  const char* action;  // "read" or "write"
  int error;           // errno
};

// Buffered writing to a file descriptor where every write is checked:
// a failure throws IoError instead of passing unnoticed.
class Output {
 public:
  // Bytes readable at a text given to AppendPadded, whatever its length.
  static constexpr std::size_t kPaddedBytes = 32;

  explicit Output(int fd) : fd_(fd), buffer_(new char[kBufferSize]) {}
  // Inline, so that a text of a known length is copied by a few moves
  // rather than by a call whose branches on the length mispredict.
  void Append(std::string_view text) {
    if (size_ + text.size() > kBufferSize) return AppendAfterFlush(text);
    std::memcpy(buffer_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  // A text of at most kPaddedBytes that lies in a buffer with kPaddedBytes
  // readable bytes: copied whole, of which its length is kept.
  void AppendPadded(std::string_view text) {
    if (size_ + kPaddedBytes > kBufferSize) Flush();
    std::memcpy(buffer_.get() + size_, text.data(), kPaddedBytes);
    size_ += text.size();
  }
  void AppendInteger(int value);
  // Appends `text` escaped into one line of valid UTF-8 (text::AppendEscaped).
  void AppendEscaped(std::string_view text);
  void Flush();

 private:
  void AppendAfterFlush(std::string_view text);
  void WriteAll(std::string_view bytes);

  static constexpr std::size_t kBufferSize = 1 << 16;
  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
};

}  // namespace cli
