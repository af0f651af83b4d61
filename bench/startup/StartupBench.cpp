// SPDX-License-Identifier: MIT
// Time from exec to the first mapped top-level window, and peak resident
// memory, for two programs run alternately on the same X display.
//
// Usage: startup_bench RUNS PROGRAM BASELINE
// Needs DISPLAY on a server with no window manager (Xvfb), so a top-level
// window's map shows up as a MapNotify on the root window.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double ms;
  long peakKiB;
};

using XConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

XConnection WatchRootWindow() {
  XConnection x{xcb_connect(nullptr, nullptr), &xcb_disconnect};
  if (xcb_connection_has_error(x.get())) throw std::runtime_error("cannot open the X display");
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
  uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  free(xcb_request_check(x.get(),
                         xcb_change_window_attributes_checked(x.get(), root, XCB_CW_EVENT_MASK, &mask)));
  return x;
}

bool WaitForMap(xcb_connection_t* c, Clock::time_point deadline) {
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    while (std::unique_ptr<xcb_generic_event_t, decltype(&free)> e{xcb_poll_for_event(c), &free}) {
      if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || xcb_connection_has_error(c)) return false;
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

// The program keeps running briefly after the map so that its first paint
// counts towards the peak, then is stopped; wait4 reports its peak RSS.
std::optional<Sample> RunOnce(const char* program) {
  XConnection x = WatchRootWindow();
  char* argv[] = {const_cast<char*>(program), nullptr};
  auto start = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return std::nullopt;
  bool mapped = WaitForMap(x.get(), start + std::chrono::seconds(10));
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGTERM);
  int status;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!mapped) return std::nullopt;
  return Sample{ms, usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
  std::vector<double> ms;
  std::vector<long> kib;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
    return 2;
  }
  int runs = std::atoi(argv[1]);
  const char* programs[] = {argv[2], argv[3]};
  Series series[2];
  RunOnce(programs[0]);  // warm the page cache and the font caches
  RunOnce(programs[1]);
  for (int i = 0; i < runs; ++i) {
    for (int p : {i % 2, 1 - i % 2}) {  // alternate which one goes first
      auto s = RunOnce(programs[p]);
      if (!s) {
        std::fprintf(stderr, "%s: no window mapped within 10 s\n", programs[p]);
        return 1;
      }
      series[p].ms.push_back(s->ms);
      series[p].kib.push_back(s->peakKiB);
    }
  }
  double ms[2], mib[2];
  for (int p : {0, 1}) {
    ms[p] = Median(series[p].ms);
    mib[p] = Median(series[p].kib) / 1024.0;
    std::printf("%-44s time to map %7.1f ms   peak RSS %6.1f MiB\n", programs[p], ms[p], mib[p]);
  }
  std::printf("ratio (medians of %d runs each): time %.2f, peak RSS %.2f\n", runs, ms[0] / ms[1],
              mib[0] / mib[1]);
}
