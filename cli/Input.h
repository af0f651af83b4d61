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

// Feeds each line read from `fd` to `handle`, without its "\n" and a "\r"
// before it; a last line without "\n" counts too, and a UTF-8 byte-order
// mark before the first line is dropped. Lines may be of any length.
// `beforeWaiting` runs before every read that would wait for more input, so
// that what was finished so far can be passed on. A failed read throws
// IoError; the unfinished line is dropped.
template <typename LineHandler, typename IdleHandler>
void ForEachLine(int fd, LineHandler&& handle, IdleHandler&& beforeWaiting) {
  std::string pending;
  char block[1 << 16];
  bool first = true;
  auto emit = [&](std::string_view line) {
    if (first && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    first = false;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    handle(line);
  };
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
      if (pending.empty()) {
        emit(chunk.substr(0, nl));
      } else {
        pending.append(chunk.substr(0, nl));
        emit(pending);
        pending.clear();
        pending.shrink_to_fit();  // a long line's memory is not kept for the rest
      }
    }
    pending.append(chunk);
  }
  if (!pending.empty()) emit(pending);
}

}  // namespace cli
