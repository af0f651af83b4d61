// SPDX-License-Identifier: MIT
// The tables of tests/data, for the tests written in JavaScript (the npm
// package's): the same rules as data_tables.py and DataTables.h. The folder
// is STEUER_TEST_DATA, else tests/data beside this file.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

export const DATA = process.env.STEUER_TEST_DATA ?? new URL('../data', import.meta.url).pathname;

// The rows of tests/data/NAME: tab-separated cells, "#" lines aside, \r \n \t \\ unescaped.
export function dataTable(name) {
  const unescaped = (cell) => cell.replace(/\\(.)/g, (_, c) => ({r: '\r', n: '\n', t: '\t'})[c] ?? c);
  return readFileSync(join(DATA, name), 'utf8').split('\n').filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t').map(unescaped));
}

// The list fixtures: name, input file, mode, status, options and the expected output's file.
export function listCases() {
  return dataTable('lists/cases.tsv').map(([name, file, mode, status, ...options]) => ({
    name, mode, status: Number(status),
    file: join(DATA, 'lists', file),
    options: Object.fromEntries(options.map((o) => o.slice(2).split(/=(.*)/s, 2))),
    expected: join(DATA, 'lists/expected', name + (file.match(/\.[^.]*$/)?.[0] ?? '')),
  }));
}
