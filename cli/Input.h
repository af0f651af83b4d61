// SPDX-License-Identifier: MIT
#pragma once

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "Output.h"
#include "table/Encoding.h"
#include "text/ByteOrderMarks.h"

namespace cli {

// Whether `fd` reads the regular file that standard output writes: with
// ">>" the input would go on with the output without end, filling the
// disk; with ">" the shell has emptied it already. Either way it is
// refused, as cat refuses to copy a file onto itself.
inline bool IsStandardOutput(int fd) {
  struct stat in, out;
  return ::fstat(fd, &in) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(in.st_mode) &&
         in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}
inline constexpr std::string_view kInputIsOutput =
    "is also standard output: write the results to another file";

// Whether `path` names a regular file: an amount argument that fails and
// names one was most likely meant as a list.
inline bool IsRegularFile(const std::string& path) {
  struct stat file;
  return ::stat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode);
}

// Whether a read from `fd` would have to wait for more input.
inline bool WouldWait(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) == 0;
}

// Feeds every block read from `fd` to `handle`, until the end of the input.
// `beforeWaiting` runs before every read that would wait for more input,
// so that what was finished so far can be passed on. A failed read throws
// IoError.
template <typename BlockHandler, typename IdleHandler>
void ForEachBlock(int fd, BlockHandler&& handle, IdleHandler&& beforeWaiting) {
  char block[1 << 16];
  for (;;) {
    if (WouldWait(fd)) beforeWaiting();
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw IoError{"read", errno};
    }
    if (got == 0) return;
    handle(std::string_view(block, static_cast<std::size_t>(got)));
  }
}

// A line as ForEachLine hands it on.
struct Line {
  std::string_view text;  // empty when the line was too long
  bool tooLong;           // longer than the limit: its bytes were skipped, not kept
};

// Feeds each line read from `fd` to `handle`, without its "\n" and a "\r"
// before it; a last line without "\n" counts too. A UTF-8 byte-order mark
// at the start of any line is dropped, so that files joined by cat read as
// one. Input that starts with a UTF-16 byte-order mark is read as UTF-16.
// A line of more than `maxBytes` (after those are dropped) is passed on as
// too long, and reading goes on at the next line: memory stays bounded
// whatever the input, even one endless line. `beforeWaiting` as for
// ForEachBlock; a failed read throws IoError, and the unfinished line is
// dropped.
template <typename LineHandler, typename IdleHandler>
void ForEachLine(int fd, std::size_t maxBytes, LineHandler&& handle, IdleHandler&& beforeWaiting) {
  constexpr std::string_view kByteOrderMark = text::kUtf8Mark;
  // Room for the limit, a "\r" and the mark.
  const std::size_t room = maxBytes + 1 + kByteOrderMark.size();
  std::string pending;
  pending.reserve(room);
  bool tooLong = false;
  auto emit = [&](std::string_view line) {
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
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
  bool open = false;  // a line has begun and not yet ended
  auto lines = [&](std::string_view chunk) {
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
  };
  // The first two bytes tell UTF-16 (its mark) from anything else.
  std::string start;
  std::optional<table::Decoder> utf16;
  std::string decoded;
  ForEachBlock(
      fd,
      [&](std::string_view block) {
        if (start.size() < 2 && !utf16) {
          start.append(block);
          if (start.size() < 2) return;
          if (start.starts_with(text::kUtf16LEMark)) utf16.emplace(table::Encoding::kUtf16LE);
          if (start.starts_with(text::kUtf16BEMark)) utf16.emplace(table::Encoding::kUtf16BE);
          block = start;
        }
        if (!utf16) return lines(block);
        decoded.clear();
        utf16->Decode(block, decoded);
        lines(decoded);
      },
      beforeWaiting);
  if (start.size() == 1) lines(start);
  if (utf16) {
    decoded.clear();
    utf16->Finish(decoded);
    lines(decoded);
  }
  if (open) emit(pending);
}

}  // namespace cli
