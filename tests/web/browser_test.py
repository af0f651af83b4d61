#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page in a real browser: Debian's Chromium, headless, driven by
Selenium through chromium-driver, over a local server of the built site.

Usage: browser_test.py SITE_FOLDER [unittest options]
Screenshots of both pages, light and dark, phone and desktop, are written to
SITE_FOLDER/../screenshots.
"""
import io
import json
import pathlib
import sys
import unittest

from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import chromium

SITE = pathlib.Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None
AXE = pathlib.Path(__file__).parent / 'node_modules/axe-core/axe.min.js'

INFO_TEXT = ('Version 1.0\nKelvora\nFlensburg\n\nWir übernehmen keine Haftung\n'
             'für die Richtigkeit der\nberechneten Steuerhöhe')

# Wage text: tax, social contributions, total, bar position and sentence,
# or None where the wage has no share (the error box follows and the bar and
# sentence stay as they were).
WAGES = [
    ('750', 'keine Steuern', '75', '75', 10, '10% des Lohnes sind Abgaben'),
    ('751', '75,1', '67,59', '142,69', 19, '19% des Lohnes sind Abgaben'),
    ('1500', '150', '135', '285', 19, '19% des Lohnes sind Abgaben'),
    ('2000', '300', '170', '470', 24, '23,5% des Lohnes sind Abgaben'),
    ('1503', '225,45', '127,755', '353,205', 23, '23,5% des Lohnes sind Abgaben'),
    ('1502', '225,3', '127,67', '352,97', 24, '23,5% des Lohnes sind Abgaben'),
    ('1500,01', '225,0015', '127,50085', '352,50235', 23, '23,5% des Lohnes sind Abgaben'),
    ('1234,56', '123,456', '111,1104', '234,5664', 19, '19% des Lohnes sind Abgaben'),
    ('-100', 'keine Steuern', '-10', '-10', 10, '10% des Lohnes sind Abgaben'),
    ('0', 'keine Steuern', '0', '0', None, None),
    ('3E-323', 'keine Steuern', '4,94065645841247E-324', '4,94065645841247E-324', 17,
     '16,6666666666667% des Lohnes sind Abgaben'),
    ('5E-324', 'keine Steuern', '0', '0', 0, '0% des Lohnes sind Abgaben'),
    ('1E-330', 'keine Steuern', '0', '0', None, None),
    ('1E16', '1,5E15', '850000000000000', '2,35E15', 24, '23,5% des Lohnes sind Abgaben'),
]
PRICES = [('100', '20'), ('19,99', '3,998'), ('99,95', '19,99'), ('0,05', '0,01'), ('0', '0'),
          ('-50', '-10'), ('1E20', '2E19')]
ZERO_WAGE = 'Invalid floating point operation.'


class PageTest(unittest.TestCase):
    """One browser and one server per class; every test opens the page anew."""
    language = 'de-DE'

    @classmethod
    def setUpClass(cls):
        cls.server = chromium.Server(SITE)
        cls.browser = chromium.start(cls.language, logs=True)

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

    def open(self, query=''):
        self.browser.get(f'{self.server.origin}/{query}')
        WebDriverWait(self.browser, 10).until(
            lambda b: b.execute_script("return document.documentElement.hasAttribute('data-ready')"))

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
        self.browser.switch_to.active_element.send_keys(key)
        WebDriverWait(self.browser, 5).until(lambda b: self.open_dialog() is None)

    def press_tab(self, shift=False):
        keys = (Keys.SHIFT, Keys.TAB) if shift else (Keys.TAB,)
        self.browser.switch_to.active_element.send_keys(*keys)
        return self.active()

    def cdp(self, command, parameters):
        return self.browser.execute_cdp_cmd(command, parameters)

    def emulate(self, width, height, scale=1, mobile=False, scheme='light'):
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
        self.cdp('Emulation.setEmulatedMedia', {'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
        self.addCleanup(self.cdp, 'Emulation.clearDeviceMetricsOverride', {})
        self.addCleanup(self.cdp, 'Emulation.setEmulatedMedia', {'features': []})

    def paste(self, text):
        self.browser.execute_script(
            "const data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
            "document.getElementById('Edit1').dispatchEvent("
            "  new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));", text)

    def axe_violations(self):
        self.browser.execute_script(AXE.read_text())
        violations = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then(r => done(r.violations.map("
            "  v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))));")
        return violations


class Calculations(PageTest):
    def test_wage_table(self):
        for text, tax, social, total, position, sentence in WAGES:
            with self.subTest(wage=text):
                before = self.shown()
                self.type_amount(text)
                if position is None:
                    self.assertEqual(self.open_dialog(), ['ErrorBox', ZERO_WAGE])
                    self.close_dialog()
                    self.assertEqual(self.shown(), (tax, social, total) + before[3:])
                else:
                    self.assertIsNone(self.open_dialog())
                    self.assertEqual(self.shown(), (tax, social, total, position, sentence))

    def test_vat_table(self):
        self.element('TabVat').click()
        for text, tax in PRICES:
            with self.subTest(price=text):
                self.type_amount(text)
                self.assertIsNone(self.open_dialog())
                self.assertEqual(self.value('Edit2'), tax)

    def test_failures_leave_the_results(self):
        self.type_amount('1500')
        results = self.shown()
        long_text = '9' * 400 + 'x'
        for page, text, message in [
            ('TabWage', 'abc', "'abc' is not a valid floating point value."),
            ('TabWage', '1E309', 'Floating point overflow.'),
            ('TabWage', '', "'' is not a valid floating point value."),
            ('TabWage', long_text, f"'{long_text}' is not a valid floating point value."),
            ('TabVat', '19.99', "'19.99' is not a valid floating point value."),
        ]:
            with self.subTest(text=text[:20]):
                if page == 'TabVat':
                    self.element('TabVat').click()
                    self.type_amount('100')
                    results = (self.value('Edit2'),)
                self.type_amount(text)
                self.assertEqual(self.open_dialog(), ['ErrorBox', message])
                # The whole message fits the dialog's width, wrapped.
                box = self.element('ErrorText')
                self.assertLessEqual(int(box.get_property('scrollWidth')), int(box.get_property('clientWidth')))
                self.close_dialog()
                self.assertEqual(self.active(), 'Edit1')
                self.assertEqual(self.value('Edit1'), text)
                now = self.shown() if page == 'TabWage' else (self.value('Edit2'),)
                self.assertEqual(now, results)

    def test_results_are_announced_politely(self):
        self.type_amount('1500')
        announcer = self.element('Announcer')
        self.assertEqual(announcer.get_attribute('aria-live'), 'polite')
        self.assertEqual(self.text('Announcer'), 'Steuern: 150 Kronen, Sozialabgaben: 135 Kronen, '
                         'Gesamt: 285 Kronen, 19% des Lohnes sind Abgaben')
        self.element('TabVat').click()
        self.type_amount('100')
        self.assertEqual(self.text('Announcer'), 'MwSt: 20 Kronen')

    def test_page_switch_sets_the_layout(self):
        self.type_amount('2000')
        self.element('TabVat').click()
        self.assertEqual([self.text(i) for i in ('Label1', 'Label3', 'Button1')],
                         ['Preis:', 'MwSt:', 'Mehrwertsteuer berechnen'])
        self.assertEqual((self.value('Edit1'), self.value('Edit2')), ('0', ''))
        hidden = ['Edit3', 'Edit4', 'Label4', 'Label7', 'ProgressBar1', 'Label9']
        self.assertEqual([i for i in hidden if self.element(i).is_displayed()], [])
        self.element('TabWage').click()
        self.assertEqual([self.text(i) for i in ('Label1', 'Label3', 'Button1')],
                         ['Lohn/Gehalt:', 'Steuern:', 'Steuern/Sozialabgaben berechnen'])
        # The fields are cleared; the bar and the sentence are kept.
        self.assertEqual(self.shown(), ('', '', '', 24, '23,5% des Lohnes sind Abgaben'))

    def test_every_field_has_its_caption_as_label(self):
        labels = self.browser.execute_script(
            "return [...document.querySelectorAll('input')].map(i => [i.id, i.labels[0].textContent]);")
        self.assertEqual(labels, [['Edit1', 'Lohn/Gehalt:'], ['Edit2', 'Steuern:'], ['Edit3', 'Sozialabgaben:'],
                                  ['Edit4', 'Gesamt:']])

    def test_paste_keeps_two_cells_apart(self):
        # Field text, caret position, pasted text -> field text, caret.
        for before, caret, pasted, after, caret_after in [
            ('', 0, '1500\r\n1600', '1500 1600', 9),
            ('', 0, '\n3500\n', '3500', 4),
            ('', 0, '1500\r\n', '1500', 4),
            ('1500', 4, '\n1600', '1500 1600', 9),
            ('15', 1, '\r\n', '1 5', 2),
            ('', 0, '1\r2\n3', '1 2 3', 5),
        ]:
            with self.subTest(pasted=pasted):
                self.browser.execute_script(
                    "const f = document.getElementById('Edit1'); f.value = arguments[0];"
                    "f.focus(); f.setSelectionRange(arguments[1], arguments[1]);", before, caret)
                self.paste(pasted)
                self.assertEqual(self.value('Edit1'), after)
                self.assertEqual(self.element('Edit1').get_property('selectionStart'), caret_after)
        self.element('Button1').click()
        self.assertEqual(self.open_dialog(), ['ErrorBox', "'1 2 3' is not a valid floating point value."])
        self.close_dialog()


class Keyboard(PageTest):
    def test_tab_order_follows_the_window(self):
        self.assertEqual(self.active(), 'Edit1')
        order = [self.press_tab() for _ in range(6)]
        self.assertEqual(order, ['Button1', 'Edit2', 'Edit3', 'Edit4', 'TabWage', 'Info1'])
        self.assertEqual([self.press_tab(shift=True) for _ in range(2)], ['TabWage', 'Edit4'])

    def test_typing_at_start_replaces_the_zero(self):
        self.browser.switch_to.active_element.send_keys('1500' + Keys.ENTER)
        self.assertEqual((self.value('Edit1'), self.value('Edit2')), ('1500', '150'))

    def test_enter_and_space_calculate(self):
        self.type_amount('1000', then=Keys.ENTER)
        self.assertEqual(self.value('Edit2'), '100')
        self.type_amount('2000', then='')
        self.assertEqual(self.press_tab(), 'Button1')
        self.browser.switch_to.active_element.send_keys(Keys.SPACE)
        self.assertEqual(self.value('Edit2'), '300')

    def test_arrow_keys_move_between_tabs(self):
        tab = self.element('TabWage')
        tab.click()
        for key, expected in [(Keys.ARROW_RIGHT, 'TabVat'), (Keys.ARROW_RIGHT, 'TabWage'),
                              (Keys.ARROW_LEFT, 'TabVat'), (Keys.HOME, 'TabWage'), (Keys.END, 'TabVat')]:
            self.browser.switch_to.active_element.send_keys(key)
            self.assertEqual(self.active(), expected)
            self.assertEqual(self.element(expected).get_attribute('aria-selected'), 'true')
            self.assertEqual(self.element('Panel').get_attribute('aria-labelledby'), expected)
        self.assertEqual(self.text('Label1'), 'Preis:')
        # On the VAT page the hidden results are skipped.
        self.element('Edit1').click()
        self.assertEqual([self.press_tab() for _ in range(4)], ['Button1', 'Edit2', 'TabVat', 'Info1'])

    def test_dialogs_close_by_escape_and_enter(self):
        for key in (Keys.ESCAPE, Keys.ENTER):
            with self.subTest(key=key):
                self.type_amount('abc')
                self.assertEqual(self.open_dialog()[0], 'ErrorBox')
                self.assertEqual(self.browser.execute_script("return document.activeElement.closest('dialog').id"),
                                 'ErrorBox')
                self.close_dialog(key)
                self.assertEqual(self.active(), 'Edit1')

    def test_info_shows_the_desktop_text(self):
        # Alt+I, as in the window's menu, from the amount field; then Enter
        # on the button.
        for open_it in (lambda: self.element('Edit1').send_keys(Keys.ALT, 'i'),
                        lambda: self.element('Info1').send_keys(Keys.ENTER)):
            open_it()
            self.assertEqual(self.open_dialog(), ['InfoBox', INFO_TEXT])
            self.assertEqual(self.text('InfoTitle'), 'Steuer')
            self.close_dialog()
            self.assertEqual(self.active(), 'Info1')


class EnglishBrowser(PageTest):
    language = 'en-US'

    def test_separator_from_language_and_address(self):
        for query, separator in [('', '.'), ('?separator=,', ','), ('?separator=5', '.'), ('?separator=%E2%80%A4', '\u2024')]:
            with self.subTest(query=query):
                self.open(query)
                self.type_amount(f'1234{separator}56')
                self.assertEqual(self.value('Edit2'), f'123{separator}456')
                self.assertEqual(self.text('Label9'), '19% des Lohnes sind Abgaben')
        self.open()
        self.type_amount('1234,56')
        self.assertEqual(self.open_dialog(), ['ErrorBox', "'1234,56' is not a valid floating point value."])
        self.close_dialog()


class Layout(PageTest):
    def fits(self):
        """Controls that reach past the viewport's right edge, or whose text is cut."""
        return self.browser.execute_script(
            "const width = document.documentElement.clientWidth; const bad = [];"
            "if (document.documentElement.scrollWidth > width) bad.push('page');"
            "for (const e of document.querySelectorAll('main *')) {"
            "  const r = e.getBoundingClientRect();"
            "  if (r.width === 0 || e.id === 'Announcer') continue;"
            "  if (r.left < 0 || r.right > width + 0.5) bad.push(e.id || e.tagName);"
            "  if (['LABEL', 'BUTTON', 'P', 'SPAN', 'H1', 'INPUT'].includes(e.tagName) && e.scrollWidth > e.clientWidth + 1)"
            "    bad.push((e.id || e.tagName) + ' cut');"
            "}"
            "return bad;")

    def test_fits_phone_and_zoom(self):
        # A phone; a 1280 px window at 200 %; at 400 %, as reflow asks.
        for width, height, scale in [(360, 740, 3), (640, 450, 2), (320, 256, 4)]:
            for tab in ('TabWage', 'TabVat'):
                with self.subTest(width=width, page=tab):
                    self.emulate(width, height, scale, mobile=scale == 3)
                    self.open()
                    self.element(tab).click()
                    self.type_amount('123456789012,3456')
                    self.assertEqual(self.fits(), [])

    def caption_contrast(self, id_, png, scale):
        """The contrast of a caption's darkest and lightest pixels."""
        rect = self.element(id_).rect
        box = tuple(int(v * scale) for v in (rect['x'], rect['y'], rect['x'] + rect['width'],
                                             rect['y'] + rect['height']))
        pixels = list(png.crop(box).convert('RGB').getdata())

        def luminance(rgb):
            channels = [c / 255 for c in rgb]
            linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
            return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]

        values = sorted(luminance(p) for p in pixels)
        return (values[-1] + 0.05) / (values[0] + 0.05), max(pixels, key=pixels.count)

    def test_colour_schemes_keep_captions_readable(self):
        for scheme in ('light', 'dark'):
            with self.subTest(scheme=scheme):
                self.emulate(1280, 900, 1, scheme=scheme)
                self.open()
                self.type_amount('1500')
                png = Image.open(io.BytesIO(self.browser.get_screenshot_as_png()))
                for caption in ('Label1', 'Label2', 'Label3', 'Label4', 'Label7', 'Label9', 'TabWage', 'Button1'):
                    ratio, background = self.caption_contrast(caption, png, 1)
                    self.assertGreaterEqual(ratio, 4.5, caption)
                page = png.getpixel((5, png.height - 5))[:3]
                self.assertEqual(sum(page) < 3 * 64, scheme == 'dark', page)

    def test_screenshots(self):
        folder = SITE.parent / 'screenshots'
        folder.mkdir(exist_ok=True)
        for scheme in ('light', 'dark'):
            for device, (width, height, scale) in {'phone': (360, 640, 2), 'desktop': (1024, 640, 1)}.items():
                self.emulate(width, height, scale, mobile=device == 'phone', scheme=scheme)
                self.open()
                for tab, amount in (('TabWage', '1500,01'), ('TabVat', '19,99')):
                    self.element(tab).click()
                    self.type_amount(amount)
                    self.browser.get_screenshot_as_file(str(folder / f'{tab[3:].lower()}-{scheme}-{device}.png'))


class Accessibility(PageTest):
    def test_axe_finds_nothing(self):
        for scheme in ('light', 'dark'):
            self.emulate(1280, 900, 1, scheme=scheme)
            for state in ('wage', 'vat', 'error', 'info'):
                with self.subTest(scheme=scheme, state=state):
                    self.open()
                    if state == 'vat':
                        self.element('TabVat').click()
                        self.type_amount('100')
                    else:
                        self.type_amount('1500' if state != 'error' else 'abc')
                    if state == 'info':
                        self.element('Info1').click()
                    self.assertEqual(self.axe_violations(), [])


class Privacy(PageTest):
    def requests(self):
        urls = []
        for entry in self.browser.get_log('performance'):
            message = json.loads(entry['message'])['message']
            if message['method'] == 'Network.requestWillBeSent':
                urls.append(message['params']['request']['url'])
        return urls

    def stored(self):
        return self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "Promise.all([caches.keys(), indexedDB.databases()]).then(([names, databases]) => done({"
            "  cookie: document.cookie, local: localStorage.length, session: sessionStorage.length,"
            "  databases: databases.length, caches: names}));")

    def test_only_its_own_origin_and_nothing_stored_but_its_files(self):
        self.requests()
        self.open()
        self.type_amount('1500')
        self.element('Info1').click()
        self.close_dialog()
        foreign = [url for url in self.requests() if not url.startswith(self.server.origin + '/')]
        self.assertEqual(foreign, [])
        stored = self.stored()
        self.assertEqual((stored['cookie'], stored['local'], stored['session'], stored['databases']), ('', 0, 0, 0))
        self.assertTrue(all(name.startswith('steuer-') for name in stored['caches']), stored['caches'])

    def test_policy_forbids_inline_code(self):
        policy = self.browser.execute_script(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        self.assertNotIn('unsafe-inline', policy)
        self.assertNotIn('unsafe-eval', policy.replace('wasm-unsafe-eval', ''))
        # An inline script is refused by it.
        refused = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "document.addEventListener('securitypolicyviolation', e => done(e.violatedDirective), {once: true});"
            "const s = document.createElement('script'); s.textContent = 'window.ran = 1'; document.body.append(s);")
        self.assertTrue(refused.startswith('script-src'))
        self.browser.get_log('browser')  # the refusal is reported there, as it should be


class Offline(PageTest):
    def test_works_after_the_network_goes(self):
        self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => done());")
        self.server.stop()
        for query in ('', '?separator=,'):
            with self.subTest(query=query):
                self.open(query)
                self.type_amount('1500,01')
                self.assertEqual(self.shown(), ('225,0015', '127,50085', '352,50235', 23,
                                                '23,5% des Lohnes sind Abgaben'))


if __name__ == '__main__':
    if SITE is None or not (SITE / 'index.html').exists():
        sys.exit('usage: browser_test.py SITE_FOLDER (the built site, build/web/site)')
    unittest.main(verbosity=2)
