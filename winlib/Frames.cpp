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

// The window's next update request comes only once its last frame has been
// acknowledged. Qt delivers it while its frame thread may still be inside
// that acknowledgement's handler, holding the window's frame lock; asking
// for one more update takes that lock, so the second request shows that the
// thread has let go of the window. Both are taken here, so that nothing is
// painted after them.
class FrameDoneWatcher : public QObject {
 public:
  FrameDoneWatcher(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop) {}
  bool Done() const { return requestsSeen_ == 2; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::UpdateRequest) return false;
    if (++requestsSeen_ == 1)
      window_.requestUpdate();
    else
      loop_.quit();
    return true;
  }

 private:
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
