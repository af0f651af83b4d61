// SPDX-License-Identifier: MIT
// Shrinks the page's script for sending, with Debian's terser: the
// comments go, and the names inside the page's functions shorten; what the
// module's loader defines for the page keeps its name.
// Usage: node Minify.js INPUT OUTPUT [--module]   (NODE_PATH=/usr/share/nodejs)
'use strict';
const fs = require('fs');
const {minify} = require('terser');

const [input, output, kind] = process.argv.slice(2);
const isModule = kind === '--module';  // an ES module: its top-level names are its own, it may await
minify(fs.readFileSync(input, 'utf8'), {module: isModule, compress: {passes: 2}, mangle: true, format: {comments: false}})
  .then((result) => fs.writeFileSync(output, result.code))
  .catch((error) => {
    console.error(`${input}: ${error.message}`);
    process.exit(1);
  });
