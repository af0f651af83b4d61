// SPDX-License-Identifier: MIT
// Whether standard output is a terminal, as node sees it: the file system
// under node takes every standard stream for one, so that steuer-cli would
// write a list in UTF-8 into a pipe or a file too.
mergeInto(LibraryManager.library, {
  steuer_output_is_terminal: function() {
    return process.stdout.isTTY ? 1 : 0;
  },
});
