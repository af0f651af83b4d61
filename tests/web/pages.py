# SPDX-License-Identifier: MIT
"""What the browser tests share: the build's identity, the tables of
tests/data, and driving the page in Debian's Chromium."""
import os
import pathlib
import subprocess
import sys
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import chromium

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'common'))
from data_tables import DATA, data_table, list_cases  # noqa: E402,F401 (the page tests' too)

AXE = pathlib.Path(__file__).parent / 'node_modules/axe-core/axe.min.js'
# Generous limits that only end a hung run; every wait ends as soon as its
# event has come.
HUNG = 120


def identity(build):
    """The variables of the build's identity.sh: title, box title, Info text..."""
    names = ['STEUER_WINDOW_TITLE', 'STEUER_BOX_TITLE', 'STEUER_INFO_TEXT', 'STEUER_APP_ID']
    out = subprocess.run(['bash', '-c', 'source "$1"; shift; for n; do printf "%s\\0" "${!n}"; done', '_',
                          str(build / 'identity.sh'), *names], capture_output=True, text=True, check=True).stdout
    return dict(zip(names, out.split('\0')))


class PageTest(unittest.TestCase):
    """One browser and one server per class; every test opens the page anew.
    SITE is the built site, set by the runner."""
    SITE = None
    language = 'de-DE'
    flags = ()

    @classmethod
    def setUpClass(cls):
        cls.server = chromium.Server(cls.SITE)
        cls.browser = chromium.start(cls.language, logs=True, flags=cls.flags)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def setUp(self):
        self.open()

    def tearDown(self):
        severe = [entry['message'] for entry in self.browser.get_log('browser') if entry['level'] == 'SEVERE']
        self.assertEqual(severe, [], 'the console reports errors')

    # --- driving the page ---------------------------------------------------

    def open(self, query='', ready=True):
        self.browser.get(f'{self.server.origin}/{query}')
        if ready:
            self.wait_for("document.documentElement.hasAttribute('data-ready')")

    def wait_for(self, script, *arguments, limit=HUNG):
        """Waits until the script's value is true; returns it. Failing, names what did not come."""
        return WebDriverWait(self.browser, limit, poll_frequency=0.05).until(
            lambda b: b.execute_script(f'return {script}', *arguments), f'not true within {limit} s: {script}')

    def element(self, id_):
        return self.browser.find_element(By.ID, id_)

    def value(self, id_):
        return self.element(id_).get_attribute('value')

    def text(self, id_):
        return self.element(id_).get_attribute('textContent')

    def active(self):
        return self.browser.switch_to.active_element.get_attribute('id')

    def type_amount(self, text, then=Keys.ENTER):
        field = self.element('Edit1')
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys(Keys.DELETE)
        field.send_keys(text + then)

    def shown(self):
        """The results as the page shows them."""
        return (self.value('Edit2'), self.value('Edit3'), self.value('Edit4'),
                int(self.value('ProgressBar1')), self.text('Label9'))

    def open_dialog(self):
        return self.browser.execute_script(
            "const d = document.querySelector('dialog[open]');"
            "return d ? [d.id, d.querySelector('.message').textContent] : null;")

    def close_dialog(self, key=Keys.ESCAPE):
        ActionChains(self.browser).send_keys(key).perform()
        WebDriverWait(self.browser, HUNG).until(lambda b: self.open_dialog() is None)

    def press_tab(self, shift=False):
        actions = ActionChains(self.browser)
        if shift:
            actions.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
        else:
            actions.send_keys(Keys.TAB)
        actions.perform()
        return self.active()

    def cdp(self, command, parameters):
        return self.browser.execute_cdp_cmd(command, parameters)

    def emulate(self, width, height, scale=1, mobile=False, scheme='light', media='', forced='none'):
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
        self.cdp('Emulation.setEmulatedMedia', {'media': media, 'features': [
            {'name': 'prefers-color-scheme', 'value': scheme}, {'name': 'forced-colors', 'value': forced}]})
        self.addCleanup(self.cdp, 'Emulation.clearDeviceMetricsOverride', {})
        self.addCleanup(self.cdp, 'Emulation.setEmulatedMedia', {'media': '', 'features': []})

    def paste(self, text):
        self.browser.execute_script(
            "const data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
            "document.getElementById('Edit1').dispatchEvent("
            "  new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));", text)

    def axe_violations(self):
        self.browser.execute_script(AXE.read_text())
        return self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then(r => done(r.violations.map("
            "  v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))));")

    # --- lists --------------------------------------------------------------

    def allow_downloads(self, folder):
        self.cdp('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': str(folder)})

    def drop(self, path):
        """Drops the file on the page as a file manager does."""
        data = {'items': [], 'files': [str(path)], 'dragOperationsMask': 1}
        for kind in ('dragEnter', 'dragOver', 'drop'):
            self.cdp('Input.dispatchDragEvent', {'type': kind, 'x': 200, 'y': 200, 'data': data})

    def list_outcome(self):
        """Waits until the lists are worked out; the summary, or None when a column must be chosen."""
        state = self.wait_for("['done', 'column'].includes(document.getElementById('Lists').dataset.state) && "
                              "document.getElementById('Lists').dataset.state")
        return None if state == 'column' else self.text('ListSummary')

    def download(self, folder, link='ListDownload'):
        """Saves a result through its link into the emptied folder; returns its name and bytes."""
        for old in pathlib.Path(folder).iterdir():
            old.unlink()
        self.element(link).click()
        name = self.element(link).get_attribute('download')
        # Chromium writes NAME.crdownload and gives it its name when done.
        deadline = time.monotonic() + HUNG
        while name not in os.listdir(folder):
            self.assertLess(time.monotonic(), deadline, f'no download {name}')
            time.sleep(0.05)
        return name, (pathlib.Path(folder) / name).read_bytes()
