# SPDX-License-Identifier: MIT
"""The npm package in Debian's Chromium, headless: the README's example as
written, from the project it was installed into, against what it prints
under node (readme.expected there).

Usage: python3 browser_test.py PROJECT"""
import pathlib
import sys

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
import chromium  # noqa: E402


def main(project):
    project = pathlib.Path(project)
    server = chromium.Server(project)
    browser = chromium.start()
    try:
        browser.get(f'{server.origin}/browser.html')
        try:
            state = WebDriverWait(browser, 120).until(
                lambda b: b.execute_script('return document.body.dataset.state'))
        except TimeoutException:
            print('FAIL: the example neither finished nor failed in 120 s', file=sys.stderr)
            return 1
        printed = browser.execute_script("return document.getElementById('out').textContent")
        expected = (project / 'readme.expected').read_text()
        if state != 'done' or printed != expected:
            print(f'FAIL: the example {state}; it printed:\n{printed}\ninstead of:\n{expected}', file=sys.stderr)
            return 1
        print(f'ok: the README example in Chromium {browser.capabilities["browserVersion"]} printed as under node')
        return 0
    finally:
        browser.quit()
        server.stop()


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
