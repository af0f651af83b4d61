# SPDX-License-Identifier: MIT
"""The npm package in Debian's Chromium, headless: the README's example as
written, from the project it was installed into, through an import map and
as esbuild bundles it, against what it prints under node (readme.expected
there).

Usage: python3 browser_test.py PROJECT"""
import pathlib
import sys

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
import chromium  # noqa: E402


def main(project):
    project = pathlib.Path(project)
    expected = (project / 'readme.expected').read_text()
    server = chromium.Server(project)
    browser = chromium.start()
    try:
        for query, how in (('', 'through an import map'), ('?bundled', 'bundled by esbuild')):
            browser.get(f'{server.origin}/browser.html{query}')
            try:
                state = WebDriverWait(browser, 120).until(
                    lambda b: b.execute_script('return document.body.dataset.state'))
            except TimeoutException:
                print(f'FAIL: the example {how} neither finished nor failed in 120 s', file=sys.stderr)
                return 1
            printed = browser.execute_script("return document.getElementById('out').textContent")
            if state != 'done' or printed != expected:
                print(f'FAIL: the example {how} {state}; it printed:\n{printed}\ninstead of:\n{expected}',
                      file=sys.stderr)
                return 1
            print(f'ok: the README example {how}, in Chromium {browser.capabilities["browserVersion"]}, '
                  'printed as under node')
        return 0
    finally:
        browser.quit()
        server.stop()


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
