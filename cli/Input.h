// SPDX-License-Identifier: MIT
#pragma once

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "Output.h"

namespace cli {

// Whether a read from `fd` would have to wait for more input.
inline bool WouldWait(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) == 0;
}

// A line as ForEachLine hands it on.
struct Line {
  std::string_view text;  // empty when the line was too long
  bool tooLong;           // longer than the limit: its bytes were skipped, not kept
};

// Feeds each line read from `fd` to `handle`, without its "\n" and a "\r"
// before it; a last line without "\n" counts too, and a UTF-8 byte-order
// mark before the first line is dropped. A line of more than `maxBytes`
// (after those are dropped) is passed on as too long, and reading goes on
// at the next line: memory stays bounded whatever the input, even one
// endless line. `beforeWaiting` runs before every read that would wait for
// more input, so that what was finished so far can be passed on. A failed
// read throws IoError; the unfinished line is dropped.
template <typename LineHandler, typename IdleHandler>
void ForEachLine(int fd, std::size_t maxBytes, LineHandler&& handle, IdleHandler&& beforeWaiting) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Room for the limit, a "\r" and, on the first line, the mark.
  const std::size_t room = maxBytes + 1 + kByteOrderMark.size();
  std::string pending;
  pending.reserve(room);
  bool first = true, tooLong = false;
  auto emit = [&](std::string_view line) {
    if (first && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    first = false;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (tooLong || line.size() > maxBytes)
      handle(Line{{}, true});
    else
      handle(Line{line, false});
    pending.clear();
    tooLong = false;
  };
  auto keep = [&](std::string_view bytes) {
    if (tooLong) return;
    if (pending.size() + bytes.size() > room) {
      tooLong = true;
      pending.clear();
      return;
    }
    pending.append(bytes);
  };
  char block[1 << 16];
  bool open = false;  // a line has begun and not yet ended
  for (;;) {
    if (WouldWait(fd)) beforeWaiting();
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw IoError{"read", errno};
    }
    if (got == 0) break;
    std::string_view chunk(block, static_cast<std::size_t>(got));
    for (std::size_t nl; (nl = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(nl + 1)) {
      if (!open) {
        emit(chunk.substr(0, nl));  // a whole line in the block is not copied
      } else {
        keep(chunk.substr(0, nl));
        emit(pending);
      }
      open = false;
    }
    if (!chunk.empty()) {
      keep(chunk);
      open = true;
    }
  }
  if (open) emit(pending);
}

}  // namespace cli
