#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Time from navigation to the first possible calculation of the web page
(its module loaded and ready), against the time to the load event of the
same index.html without its scripts, in headless Chromium, every visit a
first one (no cache, no service worker). Prints the medians and the ratio.

Usage: first_calculation.py SITE_FOLDER [ROUNDS]
"""
import functools
import http.server
import pathlib
import re
import shutil
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    site = pathlib.Path(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    folder = pathlib.Path(tempfile.mkdtemp(prefix='steuer-site-'))
    shutil.copytree(site, folder, dirs_exist_ok=True)
    page = (folder / 'index.html').read_text()
    (folder / 'plain.html').write_text(re.sub(r'\s*<script[^>]*></script>', '', page))
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                             functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f'http://127.0.0.1:{server.server_address[1]}'

    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--window-size=1280,900', f'--user-data-dir={tempfile.mkdtemp(prefix="steuer-chromium-")}'):
        options.add_argument(argument)
    browser = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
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
    server.shutdown()
    shutil.rmtree(folder)
    plain_ms, full_ms = statistics.median(plain), statistics.median(full)
    print(f'first calculation possible after {full_ms:.1f} ms; index.html without scripts loaded after '
          f'{plain_ms:.1f} ms (medians of {rounds}); ratio {full_ms / plain_ms:.2f}')


if __name__ == '__main__':
    main()
