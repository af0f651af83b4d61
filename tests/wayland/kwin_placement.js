// SPDX-License-Identifier: MIT
// Loaded into KWin for the window tests: each window that is no child is
// moved off the screen's centre, so that a box centred on the screen could
// not pass for one over its window; each child is logged with its parent's
// frame, where the session checks it. The last line says that the script
// listens, which the session waits for before it starts the program: the
// script runs some time after KWin has been asked to start it.
function frameText(g) {
  return [g.x, g.y, g.width, g.height].join(",");
}
workspace.clientAdded.connect(function (client) {
  var frame = client.frameGeometry;
  if (!client.transient) {
    client.frameGeometry = {x: 40, y: 50, width: frame.width, height: frame.height};
    return;
  }
  if (client.transientFor)
    print("steuer-child " + frameText(frame) + " parent " + frameText(client.transientFor.frameGeometry) +
          " caption " + client.caption);
});
print("steuer-placement listening");
