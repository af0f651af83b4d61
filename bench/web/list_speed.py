#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page working out a list in headless Chromium, against the native
steuer-cli on the same file: medians of five alternating runs, and the
page's peak memory (the resident memory of all of Chromium's processes,
sampled while it works, less what they held before the file was chosen).

Usage: list_speed.py SITE_FOLDER NATIVE_STEUER_CLI LIST_FILE
"""
import os
import pathlib
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'tests/web'))
from pages import PageTest  # noqa: E402


class Page(PageTest):
    def runTest(self):
        pass


def chromium_memory(browser_pid):
    """Resident bytes of the browser and everything it started."""
    pids, total = {browser_pid}, 0
    for entry in pathlib.Path('/proc').iterdir():
        if not entry.name.isdigit():
            continue
        try:
            status = (entry / 'status').read_text()
        except OSError:
            continue
        fields = dict(line.split(':', 1) for line in status.splitlines() if ':' in line)
        if int(fields.get('PPid', '0')) in pids or 'chrom' in fields.get('Name', ''):
            pids.add(int(entry.name))
            total += int(fields.get('VmRSS', '0 kB').split()[0]) * 1024
    return total


def main():
    site, cli, path = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
    Page.SITE = site
    Page.setUpClass()
    page = Page()
    browser_pid = page.browser.service.process.pid
    native, web, peaks = [], [], []
    try:
        for _ in range(5):
            start = time.monotonic()
            subprocess.run([cli, '--separator=,', 'lohn', '--table', str(path)], stdout=subprocess.DEVNULL,
                           check=True)
            native.append(time.monotonic() - start)
            page.open('?separator=,')
            baseline = chromium_memory(browser_pid)
            peak = [baseline]
            done = threading.Event()

            def sample():
                while not done.wait(0.05):
                    peak[0] = max(peak[0], chromium_memory(browser_pid))
            sampler = threading.Thread(target=sample)
            sampler.start()
            page.element('ListFile').send_keys(str(path))
            page.list_outcome()
            # From the file's choice to the result, as the page marks them.
            web.append(page.browser.execute_script(
                "return performance.measure('list', 'steuer-list-started', 'steuer-list-finished').duration") / 1000)
            page.browser.execute_script("performance.clearMarks(); performance.clearMeasures();")
            done.set()
            sampler.join()
            peaks.append(peak[0] - baseline)
    finally:
        Page.tearDownClass()
    n, w = statistics.median(native), statistics.median(web)
    print(f'the page: {w:.2f} s; the native steuer-cli: {n:.2f} s; ratio {w / n:.2f} (target at most 2); '
          f'peak memory {statistics.median(peaks) / 2**20:.0f} MiB above the page at rest, '
          f'for a file of {path.stat().st_size / 2**20:.0f} MiB')


if __name__ == '__main__':
    main()
