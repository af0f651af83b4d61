// SPDX-License-Identifier: MIT
// Node cannot tell whether a read of a file descriptor would wait, so every
// read is taken as one that would: steuer-cli then passes on the lines it
// has finished before each read, and whoever waits for an answer gets it.
mergeInto(LibraryManager.library, {
  __syscall_poll: function(fds, nfds, timeout) {
    for (var i = 0; i < nfds; i++) HEAP16[(fds + 8 * i + 6) >> 1] = 0;
    return 0;
  },
});
