#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Screenshots of the web page for the documentation: both pages, light and
dark, on a phone and a desktop, and a list worked out; in Debian's
Chromium, headless, over a local server of the built site.

Usage: web_screenshots.py BUILD_FOLDER [OUT_FOLDER]   (build/web; OUT: BUILD/screenshots)
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'tests/web'))
from selenium.webdriver.common.keys import Keys  # noqa: E402

import chromium  # noqa: E402
from pages import DATA, PageTest  # noqa: E402


class Shots(PageTest):
    def runTest(self):
        pass


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    out = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else build / 'screenshots'
    out.mkdir(parents=True, exist_ok=True)
    Shots.SITE = build / 'site'
    Shots.setUpClass()
    page = Shots()
    try:
        for scheme in ('light', 'dark'):
            for device, (width, height, scale) in {'phone': (390, 844, 2), 'desktop': (1024, 720, 1)}.items():
                page.emulate(width, height, scale, mobile=device == 'phone', scheme=scheme)
                page.open()
                for tab, amount in (('TabWage', '1500,01'), ('TabVat', '19,99')):
                    page.element(tab).click()
                    page.type_amount(amount)
                    page.browser.get_screenshot_as_file(str(out / f'{tab[3:].lower()}-{scheme}-{device}.png'))
                page.doCleanups()
        page.emulate(1024, 1100, 1)
        page.open()
        page.allow_downloads(tempfile.mkdtemp())
        page.element('ListFile').send_keys(str(DATA / 'lists/excel-utf8-bom.csv'))
        page.list_outcome()
        page.browser.get_screenshot_as_file(str(out / 'list-light-desktop.png'))
        page.doCleanups()
    finally:
        Shots.tearDownClass()
    print(f'screenshots in {out}')


if __name__ == '__main__':
    main()
