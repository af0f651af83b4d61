// SPDX-License-Identifier: MIT
// A list through the npm package's table() under node, from a file into
// nothing, for bench/lists.sh to set against the native steuer-cli --table
// on the same file. Prints the seconds it took.
// Usage: node bench/npm_list.mjs PACKAGE-FOLDER LIST-FILE
import {createReadStream, createWriteStream} from 'node:fs';
import {join} from 'node:path';
import {Writable} from 'node:stream';
import {pathToFileURL} from 'node:url';

const [folder, list] = process.argv.slice(2);
const steuer = await import(pathToFileURL(join(folder, 'index.js')));
const start = process.hrtime.bigint();
await steuer.table(createReadStream(list, {highWaterMark: 1 << 20}), Writable.toWeb(createWriteStream('/dev/null')),
                   'wage', {separator: ','});
console.log(Number(process.hrtime.bigint() - start) / 1e9);
