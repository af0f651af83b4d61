#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Time from navigation to the first possible calculation of the web page
(its module loaded and ready), against the time to the load event of the
same index.html without its scripts, in headless Chromium, every visit a
first one (no cache, no service worker). Prints the medians and the ratio.

Usage: first_calculation.py SITE_FOLDER [ROUNDS]
"""
import pathlib
import re
import shutil
import statistics
import sys
import tempfile

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'tests/web'))
import chromium  # noqa: E402


def main():
    site = pathlib.Path(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    folder = pathlib.Path(tempfile.mkdtemp(prefix='steuer-site-'))
    shutil.copytree(site, folder, dirs_exist_ok=True)
    page = (folder / 'index.html').read_text()
    (folder / 'plain.html').write_text(re.sub(r'\s*<script[^>]*></script>', '', page))
    server = chromium.Server(folder)
    origin = server.origin
    browser = chromium.start('de-DE')
    browser.execute_cdp_cmd('Network.enable', {})
    browser.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
    browser.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})

    def visit(path, script):
        browser.get('about:blank')
        browser.get(f'{origin}/{path}')
        WebDriverWait(browser, 10).until(lambda b: b.execute_script(script) is not None)
        return browser.execute_script(script)

    plain, full = [], []
    for _ in range(rounds):
        plain.append(visit('plain.html', "const n = performance.getEntriesByType('navigation')[0];"
                                         "return n && n.loadEventEnd > 0 ? n.loadEventEnd : null;"))
        full.append(visit('', "const m = performance.getEntriesByName('steuer-ready')[0];"
                              "return m ? m.startTime : null;"))
    browser.quit()
    server.stop()
    shutil.rmtree(folder)
    plain_ms, full_ms = statistics.median(plain), statistics.median(full)
    print(f'first calculation possible after {full_ms:.1f} ms; index.html without scripts loaded after '
          f'{plain_ms:.1f} ms (medians of {rounds}); ratio {full_ms / plain_ms:.2f}')


if __name__ == '__main__':
    main()
