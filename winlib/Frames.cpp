// SPDX-License-Identifier: MIT
#include "Frames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "Display.h"

namespace winlib {
namespace {

// Long enough for a compositor under load; Qt itself stops waiting for an
// acknowledgement after 100 ms and then marks the window as not exposed.
constexpr int kMostWaitMs = 500;

// Qt delivers an update request either from a frame's acknowledgement,
// which its frame thread passes on while it still holds the window's frame
// lock, or, with no frame outstanding, after taking that lock itself. A
// request may come from a frame acknowledged before the wait began, while
// the pending paint's frame is still out; the next then comes from that
// frame's handler, and only the one after it is sure to have come through
// the lock, once the thread has let go of the window. So three are taken,
// asking for each next one when the last arrives, and nothing is painted
// meanwhile.
class FrameDoneWatcher : public QObject {
 public:
  FrameDoneWatcher(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop) {}
  bool Done() const { return requestsSeen_ == kRequests; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::UpdateRequest) return false;
    if (++requestsSeen_ < kRequests)
      window_.requestUpdate();
    else
      loop_.quit();
    return true;
  }

 private:
  static constexpr int kRequests = 3;
  QWindow& window_;
  QEventLoop& loop_;
  int requestsSeen_ = 0;
};

void AwaitLastFrame(QWindow& handle) {
  QEventLoop loop;
  FrameDoneWatcher watcher(handle, loop);
  handle.installEventFilter(&watcher);
  handle.requestUpdate();
  QTimer::singleShot(kMostWaitMs, &loop, &QEventLoop::quit);
  if (!watcher.Done()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  handle.removeEventFilter(&watcher);
}

}  // namespace

void HideAfterLastFrame(QWidget& window, const std::function<void()>& hide) {
  QWindow* handle = window.windowHandle();
  if (!RunningOnWayland() || !window.isVisible() || !handle || !handle->handle()) {
    hide();
    return;
  }
  QEvent paintPendingNow(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window, &paintPendingNow);
  const bool updatesWereEnabled = window.updatesEnabled();
  window.setUpdatesEnabled(false);
  AwaitLastFrame(*handle);
  hide();
  window.setUpdatesEnabled(updatesWereEnabled);
}

}  // namespace winlib
