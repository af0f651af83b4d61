// SPDX-License-Identifier: MIT
#pragma once
#include <functional>

class QWidget;

namespace winlib {

// Hides `window` by calling `hide`, on Wayland only once the compositor has
// acknowledged the window's last frame.
//
// Qt 6.4's Wayland client handles a frame's acknowledgement on a thread of
// its own, unsynchronised with hiding the window on the GUI thread: one that
// arrives as the window hides is released twice (a crash) or handled on a
// window already freed (a crash or a hang). Both were seen under load when
// a window closed. So the window's pending paint is flushed, further
// painting is held back, and hiding waits (at most a moment, should the
// compositor not answer) until the acknowledgement has been handled.
void HideAfterLastFrame(QWidget& window, const std::function<void()>& hide);

}  // namespace winlib
