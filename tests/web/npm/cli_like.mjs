// SPDX-License-Identifier: MIT
// steuer-cli's line and list modes written with the npm package, for
// tests/cli/compare_outputs.sh to hold against steuer-cli byte for byte;
// the columns of the same amounts are held against the results, bit for bit.
// Usage: node cli_like.mjs --separator=C lohn|mwst [--table --column=N]
import {Writable} from 'node:stream';

import * as steuer from 'steuer';

function record(result) {
  if (result instanceof steuer.SteuerError) return `error\t${result.message}\n`;
  if ('vat_text' in result) return `${result.vat_text}\n`;
  const share = result.share !== null ? `${result.share_position}\t${result.share_text}` : '\t';
  return `${result.tax_text}\t${result.social_text}\t${result.total_text}\t${share}\n`;
}

// A failed row's numbers, and a wage of 0's share, are NaN (its position 0).
function checkColumns(amounts, results) {
  const wage = mode === 'lohn';
  const columns = wage ? steuer.wage_levies_columns(amounts, {separator}) : steuer.vat_columns(amounts, {separator});
  const names = wage ? ['wage', 'tax', 'social', 'total', 'share', 'share_position'] : ['price', 'vat'];
  for (const name of names) {
    results.forEach((result, i) => {
      const value = result instanceof steuer.SteuerError ? null : result[name];
      const expected = value ?? (name === 'share_position' ? 0 : NaN);
      if (!Object.is(expected, columns[name][i])) {
        console.error(`cli_like.mjs: ${name} of row ${i} is ${columns[name][i]} in the column, not ${expected}`);
        process.exit(99);
      }
    });
  }
  const failed = results.flatMap((r, i) => (r instanceof steuer.SteuerError ? [`${i} ${r.kind} ${r.message}`] : []));
  const inColumns = [...columns.failures].map(([i, e]) => `${i} ${e.kind} ${e.message}`);
  if (failed.join('\n') !== inColumns.join('\n')) {
    console.error("cli_like.mjs: the columns' failures are not the results'");
    process.exit(99);
  }
}

async function readAll(stream) {
  const parts = [];
  for await (const part of stream) parts.push(part);
  return Buffer.concat(parts);
}

// Each line's bytes, without its "\n" and a "\r" before it.
function lines(bytes) {
  const out = [];
  for (let start = 0; start < bytes.length;) {
    let end = bytes.indexOf(10, start);
    if (end < 0) end = bytes.length;
    out.push(bytes.subarray(start, end > start && bytes[end - 1] === 13 ? end - 1 : end));
    start = end + 1;
  }
  return out;
}

const args = process.argv.slice(2);
const options = Object.fromEntries(args.filter((a) => a.startsWith('--') && a.includes('='))
  .map((a) => a.slice(2).split(/=(.*)/s, 2)));
const mode = args.find((a) => !a.startsWith('--'));
const separator = options.separator;
if (args.includes('--table')) {
  const summary = await steuer.table(process.stdin, Writable.toWeb(process.stdout), mode === 'lohn' ? 'wage' : 'vat',
                                     {separator, column: Number(options.column)});
  process.exitCode = summary.failed > 0 ? 1 : 0;
} else {
  const many = mode === 'lohn' ? steuer.wage_levies_many : steuer.vat_many;
  const amounts = lines(await readAll(process.stdin));
  const results = many(amounts, {separator});
  checkColumns(amounts, results);
  const out = Writable.toWeb(process.stdout).getWriter();
  const chunk = 1 << 12;
  for (let i = 0; i < results.length; i += chunk)
    await out.write(Buffer.from(results.slice(i, i + chunk).map(record).join('')));
  await out.close();
  process.exitCode = results.some((r) => r instanceof steuer.SteuerError) ? 1 : 0;
}
