// SPDX-License-Identifier: MIT
// The npm package's speed under node: one wage_levies call per text, over
// the 1000 typical wages the C benchmarks use (written by library_bench
// --texts), in nanoseconds a call, best of many rounds after a warm-up,
// for bench/library.sh to set against the C call.
// Usage: node bench/npm_levies.mjs PACKAGE-FOLDER TEXTS-FILE
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';

const [folder, textsFile] = process.argv.slice(2);
const steuer = await import(pathToFileURL(join(folder, 'index.js')));
const texts = readFileSync(textsFile, 'utf8').split('\n').filter(Boolean);

function round() {
  const start = process.hrtime.bigint();
  for (let repeat = 0; repeat < 20; ++repeat)
    for (const text of texts) steuer.wage_levies(text);
  return Number(process.hrtime.bigint() - start) / (20 * texts.length);
}

for (let i = 0; i < 20; ++i) round();  // the engine's optimising tiers first
const rounds = Array.from({length: 25}, round).sort((a, b) => a - b);
console.log(`per_call_ns ${rounds[0].toFixed(0)}`);
