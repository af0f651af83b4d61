#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page in a real browser: Debian's Chromium, headless, driven by
Selenium through chromium-driver, over a local server of the built site.

Usage: browser_test.py BUILD_FOLDER NATIVE_STEUER_CLI [unittest options, test names]
BUILD_FOLDER is the web build (its site/, web/module/ and identity.sh);
NATIVE_STEUER_CLI writes what the page's lists must equal.
"""
import csv
import hashlib
import io
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import chromium
from pages import HUNG, PageTest, data_table, identity, list_cases

BUILD = pathlib.Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None
NATIVE_CLI = pathlib.Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None
SOURCE = pathlib.Path(__file__).resolve().parents[2]
if BUILD:
    PageTest.SITE = BUILD / 'site'
    IDENTITY = identity(BUILD)

SUFFIX = '% des Lohnes sind Abgaben'
ZERO_WAGE = 'Invalid floating point operation.'
# The longest results: a sign, 15 digits, the separator and a three-digit
# negative exponent.
LONGEST = ['-1,7976931348623157E308', '1,2345678901234567E-300', '-1,2345678901234567E-300']


class Calculations(PageTest):
    def test_wage_table(self):
        for text, tax, social, total, position, share in data_table('wages.tsv'):
            with self.subTest(wage=text):
                before = self.shown()
                self.type_amount(text)
                if position == '':
                    self.assertEqual(self.open_dialog(), ['ErrorBox', ZERO_WAGE])
                    self.close_dialog()
                    self.assertEqual(self.shown(), (tax, social, total) + before[3:])
                else:
                    self.assertIsNone(self.open_dialog())
                    self.assertEqual(self.shown(), (tax, social, total, int(position), share + SUFFIX))

    def test_vat_table(self):
        self.element('TabVat').click()
        for text, tax in data_table('prices.tsv'):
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
            # A backslash is the text's own, shown as the line mode writes it.
            ('TabWage', '1\\5', "'1\\\\5' is not a valid floating point value."),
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

    # Nothing of the other page's last calculation comes back, on screen or
    # in what a screen reader hears.
    def test_failure_after_a_page_switch_shows_nothing_old(self):
        self.type_amount('2000')
        self.assertNotEqual(self.text('Announcer'), '')
        self.element('TabVat').click()
        self.assertEqual(self.text('Announcer'), '')
        self.type_amount('abc')
        self.close_dialog()
        self.assertEqual(self.value('Edit2'), '')
        self.assertEqual(self.text('Announcer'), '')
        self.element('TabWage').click()
        self.assertEqual((self.value('Edit2'), self.value('Edit3'), self.value('Edit4')), ('', '', ''))
        self.assertEqual(self.text('Announcer'), '')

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
        self.assertEqual(self.shown(), ('', '', '', 24, '23,5' + SUFFIX))

    def test_every_field_has_its_caption_as_label(self):
        labels = self.browser.execute_script(
            "return [...document.querySelectorAll('main input:not([type=file])')].map("
            "  i => [i.id, i.labels[0].textContent]);")
        self.assertEqual(labels, [['Edit1', 'Lohn/Gehalt:'], ['Edit2', 'Steuern:'], ['Edit3', 'Sozialabgaben:'],
                                  ['Edit4', 'Gesamt:'], ['ListHeaderRow', 'Überschrift in Zeile']])

    def test_pasted_cells_keep_apart(self):
        for page, before, start, end, pasted, after, caret, outcome in data_table('pastes.tsv'):
            with self.subTest(pasted=pasted):
                self.open()
                if page == 'mwst':
                    self.element('TabVat').click()
                self.browser.execute_script(
                    "const f = document.getElementById('Edit1'); f.value = arguments[0];"
                    "f.focus(); f.setSelectionRange(arguments[1], arguments[2]);", before, int(start), int(end))
                self.paste(pasted)
                self.assertEqual(self.value('Edit1'), after)
                self.assertEqual(self.element('Edit1').get_property('selectionStart'), int(caret))
                self.element('Button1').click()
                if outcome.startswith('!'):
                    self.assertEqual(self.open_dialog(), ['ErrorBox', outcome[1:]])
                    self.close_dialog()
                else:
                    self.assertEqual('|'.join(self.shown()[:3]), outcome)

    def test_paste_near_the_limit_counts_the_text_after_it(self):
        self.browser.execute_script(
            "const f = document.getElementById('Edit1'); f.value = '1'.repeat(32760) + '22222';"
            "f.focus(); f.setSelectionRange(32760, 32760);")
        self.paste('345678901')
        self.assertEqual(self.value('Edit1'), '1' * 32760 + '34' + '2' * 5)
        self.assertEqual(self.element('Edit1').get_property('maxLength'), 32767)


class Keyboard(PageTest):
    def test_tab_order_follows_the_window(self):
        self.assertEqual(self.active(), 'Edit1')
        order = [self.press_tab() for _ in range(7)]
        self.assertEqual(order, ['Button1', 'Edit2', 'Edit3', 'Edit4', 'TabWage', 'Info1', 'ListFile'])
        self.assertEqual([self.press_tab(shift=True) for _ in range(3)], ['Info1', 'TabWage', 'Edit4'])

    def test_typing_at_start_replaces_the_zero(self):
        self.browser.switch_to.active_element.send_keys('1500' + Keys.ENTER)
        self.assertEqual((self.value('Edit1'), self.value('Edit2')), ('1500', '150'))

    # A click, or a tap, anywhere in the untouched field and then typing
    # gives the amount typed, never one beside the "0": into the field that
    # has the focus as the page opens, and after a click elsewhere.
    def test_a_click_into_the_untouched_field_then_typing(self):
        for tab, typed, expected in ((None, '2000', '300'), ('TabWage', '2000', '300'), ('TabVat', '100', '20')):
            for fraction in (0.02, 0.5, 0.98):
                with self.subTest(page=tab, at=fraction):
                    self.open()
                    if tab:
                        self.element(tab).click()
                    field = self.element('Edit1')
                    width = field.rect['width']
                    ActionChains(self.browser).move_to_element_with_offset(
                        field, int(width * (fraction - 0.5)), 0).click().perform()
                    ActionChains(self.browser).send_keys(typed + Keys.ENTER).perform()
                    self.assertEqual((self.value('Edit1'), self.value('Edit2')), (typed, expected))
        # Once typed in, a click places the caret as usual.
        self.type_amount('15', then='')
        ActionChains(self.browser).move_to_element_with_offset(
            self.element('Edit1'), int(self.element('Edit1').rect['width'] * 0.48), 0).click().perform()
        self.assertEqual(self.element('Edit1').get_property('selectionStart'),
                         self.element('Edit1').get_property('selectionEnd'))
        # A tap on a phone does the same as a click.
        self.open()
        self.emulate(390, 844, 3, mobile=True)
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})
        self.addCleanup(self.cdp, 'Emulation.setTouchEmulationEnabled', {'enabled': False})
        self.open()
        rect = self.element('Edit1').rect
        for kind in ('touchStart', 'touchEnd'):
            points = [{'x': rect['x'] + 4, 'y': rect['y'] + rect['height'] / 2}] if kind == 'touchStart' else []
            self.cdp('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})
        self.wait_for("document.activeElement.id === 'Edit1'")
        ActionChains(self.browser).send_keys('2000' + Keys.ENTER).perform()
        self.assertEqual(self.value('Edit1'), '2000')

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

    # The box's message is no stop of the Tab key; Enter closes the box
    # wherever its focus is, Esc too.
    def test_dialogs_close_by_escape_and_enter(self):
        for key in (Keys.ESCAPE, Keys.ENTER):
            with self.subTest(key=key):
                self.type_amount('abc')
                self.assertEqual(self.open_dialog()[0], 'ErrorBox')
                self.assertEqual(self.browser.execute_script("return document.activeElement.closest('dialog').id"),
                                 'ErrorBox')
                stops = {self.press_tab() for _ in range(3)}
                self.assertNotIn('ErrorText', stops)
                ActionChains(self.browser).click(self.element('ErrorText')).perform()
                self.close_dialog(key)
                self.assertEqual(self.active(), 'Edit1')

    # Info gives the focus back to the control that had it, as the window's
    # box does: typing afterwards goes on where it was.
    def test_info_shows_the_desktop_text(self):
        for open_it, back in ((lambda: self.element('Edit1').send_keys(Keys.ALT, 'i'), 'Edit1'),
                              (lambda: self.element('Info1').send_keys(Keys.ENTER), 'Info1')):
            open_it()
            self.assertEqual(self.open_dialog(), ['InfoBox', IDENTITY['STEUER_INFO_TEXT']])
            self.assertEqual(self.text('InfoTitle'), IDENTITY['STEUER_BOX_TITLE'])
            self.close_dialog()
            self.assertEqual(self.active(), back)
        self.element('Edit1').send_keys(Keys.ALT, 'i')
        self.close_dialog(Keys.ENTER)
        ActionChains(self.browser).send_keys('1500' + Keys.ENTER).perform()
        self.assertEqual(self.value('Edit2'), '150')


class Address(PageTest):
    """A link carries the page and the amount; Back and Forward follow the
    page switches."""

    def test_a_link_opens_the_page_and_its_result(self):
        self.open('?seite=mwst&betrag=19,99')
        self.wait_for("document.getElementById('Edit2').value !== ''")
        self.assertEqual((self.text('Label1'), self.value('Edit1'), self.value('Edit2')),
                         ('Preis:', '19,99', '3,998'))
        self.open('?betrag=2000')
        self.wait_for("document.getElementById('Edit2').value !== ''")
        self.assertEqual(self.shown(), ('300', '170', '470', 24, '23,5' + SUFFIX))

    def test_the_address_follows_the_page(self):
        self.type_amount('1500,01')
        self.assertTrue(self.browser.current_url.endswith('?seite=lohn&betrag=1500,01'), self.browser.current_url)
        self.element('TabVat').click()
        self.assertTrue(self.browser.current_url.endswith('?seite=mwst'), self.browser.current_url)
        self.browser.back()
        self.wait_for("document.getElementById('Label1').textContent === 'Lohn/Gehalt:'")
        self.browser.forward()
        self.wait_for("document.getElementById('Label1').textContent === 'Preis:'")
        # The address of a result is the result.
        self.type_amount('99,95')
        self.browser.get(self.browser.current_url)
        self.wait_for("document.getElementById('Edit2').value !== ''")
        self.assertEqual(self.value('Edit2'), '19,99')


    def test_a_line_break_in_a_link_keeps_two_amounts_apart(self):
        self.open('?betrag=2000%0A3000')
        self.wait_for("document.querySelector('dialog[open]') !== null")
        self.assertEqual(self.value('Edit1'), '2000 3000')
        self.assertEqual(self.open_dialog()[0], 'ErrorBox')

    def test_a_calculation_replaces_the_address_without_a_step(self):
        steps = self.browser.execute_script('return history.length')
        for amount in ('2000', '1500', '19,99'):
            self.type_amount(amount)
        self.assertEqual(self.browser.execute_script('return history.length'), steps)
        self.assertTrue(self.browser.current_url.endswith('betrag=19,99'), self.browser.current_url)

    def test_only_a_computed_amount_goes_into_the_address(self):
        self.type_amount('abc')
        self.wait_for("document.querySelector('dialog[open]') !== null")
        self.close_dialog()
        self.assertNotIn('betrag', self.browser.current_url)

    def test_back_and_forward_show_what_the_address_names(self):
        self.type_amount('2000')
        self.element('TabVat').click()
        self.type_amount('19,99')
        for step in (self.browser.back, self.browser.forward, self.browser.back):
            step()
            self.wait_for("new URLSearchParams(location.search).get('betrag') === "
                          "(document.getElementById('Edit1').value === '0' ? null "
                          " : document.getElementById('Edit1').value) && "
                          "(new URLSearchParams(location.search).get('seite') === 'mwst') === "
                          "(document.getElementById('Label1').textContent === 'Preis:')")
            if self.value('Edit1') == '2000':
                self.assertEqual(self.shown()[:3], ('300', '170', '470'))
            elif self.value('Edit1') == '19,99':
                self.assertEqual(self.value('Edit2'), '3,998')


class EnglishBrowser(PageTest):
    language = 'en-US'

    def test_separator_from_language_and_address(self):
        for query, separator in [('', '.'), ('?separator=,', ','), ('?separator=%E2%80%A4', '\u2024')]:
            with self.subTest(query=query):
                self.open(query)
                self.type_amount(f'1234{separator}56')
                self.assertEqual(self.value('Edit2'), f'123{separator}456')
                self.assertEqual(self.text('Label9'), '19' + SUFFIX)
                self.assertIsNotNone(self.element('Notice').get_attribute('hidden'))
        self.open()
        self.assertEqual(self.text('SeparatorHint'), 'Dezimalzeichen: Punkt')
        self.type_amount('1234,56')
        self.assertEqual(self.open_dialog(), ['ErrorBox', "'1234,56' is not a valid floating point value."])
        self.close_dialog()

    # A separator the programs refuse is refused here too, and said to be.
    def test_refused_separators_are_named(self):
        for query, shown in [('?separator=%E2%80%8B', 'U+200B'), ('?separator=%C2%A0', 'U+00A0'),
                             ('?separator=5', 'U+0035'), ('?separator=ab', 'U+0061 U+0062'),
                             ('?separator=%E2%80%AF', 'U+202F')]:
            with self.subTest(query=query):
                self.open(query)
                self.assertIsNone(self.element('Notice').get_attribute('hidden'))
                self.assertIn(shown, self.text('NoticeText'))
                self.assertIn('Es gilt das Punkt', self.text('NoticeText'))
                self.type_amount('1500.01')
                self.assertEqual(self.value('Edit2'), '225.0015')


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
            "  if (['LABEL', 'BUTTON', 'P', 'SPAN', 'H1', 'H2', 'INPUT', 'A'].includes(e.tagName) &&"
            "      e.type !== 'file' && e.scrollWidth > e.clientWidth + 1)"
            "    bad.push((e.id || e.tagName) + ' cut');"
            "}"
            "return bad;")

    # Every result shows whole, the longest ones too, on a small phone and
    # zoomed in to 400 %.
    def test_fits_phone_and_zoom(self):
        for width, height, scale in [(320, 640, 2), (360, 740, 3), (640, 450, 2), (320, 256, 4)]:
            for tab in ('TabWage', 'TabVat'):
                for amount in ['123456789012,3456'] + LONGEST:
                    with self.subTest(width=width, page=tab, amount=amount):
                        self.emulate(width, height, scale, mobile=scale == 3)
                        self.open()
                        self.element(tab).click()
                        self.type_amount(amount)
                        self.assertEqual(self.fits(), [])

    # Nothing moves as the page starts: on a slow network the first paint
    # comes before the script, and what the script then hides (the note
    # that nothing calculates) or fills in (the separator) must not push
    # what is below it about. A server of its own (no cache, no service
    # worker) holds the script back until the page says it has painted;
    # layout shifts are scored as browsers score them.
    def test_nothing_moves_when_the_script_arrives_after_the_first_paint(self):
        painted = threading.Event()

        def hold(path):
            if path == '/icon.svg?painted':
                painted.set()
            elif path.startswith('/app.'):
                painted.wait(HUNG)
        script = self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': """
            window.steuerShifts = [];
            new PerformanceObserver((list) => window.steuerShifts.push(...list.getEntries().map((e) => ({
              value: e.value, moved: e.sources.map((s) => s.node && (s.node.id || s.node.nodeName))}))))
              .observe({type: 'layout-shift', buffered: true});
            new PerformanceObserver((list) => {
              if (!list.getEntries().some((e) => e.name === 'first-contentful-paint')) return;
              window.steuerPaintedFirst = !document.documentElement.hasAttribute('data-ready');
              fetch('icon.svg?painted');
            }).observe({type: 'paint', buffered: true});"""})
        self.addCleanup(self.cdp, 'Page.removeScriptToEvaluateOnNewDocument', {'identifier': script['identifier']})
        for width, height, scale in [(390, 844, 3), (1280, 760, 1)]:
            with self.subTest(width=width):
                painted.clear()
                server = chromium.Server(self.SITE, hold=hold)
                self.addCleanup(server.stop)
                self.emulate(width, height, scale, mobile=scale == 3)
                self.browser.get(f'{server.origin}/?separator=,')
                self.wait_for("document.documentElement.hasAttribute('data-ready') && "
                              "document.getElementById('SeparatorHint').textContent.includes('Komma')")
                self.assertTrue(painted.is_set() and self.browser.execute_script('return window.steuerPaintedFirst'),
                                'the page did not paint before its script ran')
                shifts = self.browser.execute_script('return window.steuerShifts')
                self.assertLess(sum(s['value'] for s in shifts), 0.01, shifts)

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

    def screenshot(self):
        return Image.open(io.BytesIO(self.browser.get_screenshot_as_png())).convert('RGB')

    def test_colour_schemes_keep_captions_readable(self):
        for scheme in ('light', 'dark'):
            with self.subTest(scheme=scheme):
                self.emulate(1280, 900, 1, scheme=scheme)
                self.open()
                self.type_amount('1500')
                png = self.screenshot()
                for caption in ('Label1', 'Label2', 'Label3', 'Label4', 'Label7', 'Label9', 'TabWage', 'Button1'):
                    ratio, background = self.caption_contrast(caption, png, 1)
                    self.assertGreaterEqual(ratio, 4.5, caption)
                page = png.getpixel((5, png.height - 5))[:3]
                self.assertEqual(sum(page) < 3 * 64, scheme == 'dark', page)

    # In forced colours the selected tab stands out by more than its weight:
    # its background differs from the other tab's.
    def test_forced_colours_mark_the_selected_tab(self):
        self.emulate(1280, 900, 1, forced='active')
        self.open()
        png = self.screenshot()

        def background(id_):
            _, colour = self.caption_contrast(id_, png, 1)
            return colour
        self.assertNotEqual(background('TabWage'), background('TabVat'))

    def test_print_shows_results_without_buttons(self):
        self.type_amount('2000')
        self.emulate(800, 1000, 1, media='print')
        shown = {i: self.element(i).is_displayed()
                 for i in ('Button1', 'Info1', 'TabVat', 'Lists', 'TabWage', 'Edit2', 'Edit4', 'Label9')}
        self.assertEqual(shown, {'Button1': False, 'Info1': False, 'TabVat': False, 'Lists': False,
                                 'TabWage': True, 'Edit2': True, 'Edit4': True, 'Label9': True})

    # At 400 % a box scrolls as one, its lines whole, its OK button in sight.
    def test_boxes_scroll_as_one_when_zoomed_in(self):
        self.emulate(320, 256, 4)
        self.open()
        self.element('Info1').click()
        scrollers = self.browser.execute_script(
            "return [...document.querySelectorAll('#InfoBox, #InfoBox *')].filter(e => {"
            "  const s = getComputedStyle(e); return ['auto', 'scroll'].includes(s.overflowY) &&"
            "  e.scrollHeight > e.clientHeight; }).map(e => e.id || e.tagName);")
        self.assertEqual(scrollers, ['InfoBox'])
        ok = self.browser.execute_script("const b = document.querySelector('#InfoBox button').getBoundingClientRect();"
                                         "return b.bottom <= innerHeight && b.top >= 0;")
        self.assertTrue(ok)
        self.close_dialog()

    def test_hints_for_phones_and_readers(self):
        self.assertEqual(self.element('Edit1').get_attribute('inputmode'), 'decimal')
        self.assertEqual(self.text('SeparatorHint'), 'Dezimalzeichen: Komma')
        self.assertIn('SeparatorHint', self.element('Edit1').get_attribute('aria-describedby').split())
        self.assertEqual(self.element('ErrorText').get_attribute('lang'), 'en')
        manifest = json.loads((self.SITE / 'manifest.webmanifest').read_text())
        self.assertEqual(manifest['id'], './')
        purposes = {(icon['type'], icon['purpose']) for icon in manifest['icons']}
        self.assertTrue({('image/png', 'any'), ('image/png', 'maskable')} <= purposes)
        for icon in manifest['icons']:
            if icon['type'] == 'image/png':
                with Image.open(self.SITE / icon['src']) as png:
                    self.assertEqual(f'{png.width}x{png.height}', icon['sizes'])


class Accessibility(PageTest):
    def test_axe_finds_nothing(self):
        for scheme in ('light', 'dark'):
            self.emulate(1280, 900, 1, scheme=scheme)
            for state in ('wage', 'vat', 'error', 'info', 'list', 'column'):
                with self.subTest(scheme=scheme, state=state):
                    self.open()
                    if state == 'vat':
                        self.element('TabVat').click()
                        self.type_amount('100')
                    else:
                        self.type_amount('1500' if state != 'error' else 'abc')
                    if state == 'info':
                        self.element('Info1').click()
                    if state in ('list', 'column'):
                        name = 'excel-utf8-bom' if state == 'list' else 'no-synonym'
                        case = next(c for c in list_cases() if c['name'] == name)
                        self.element('ListFile').send_keys(str(case['file']))
                        self.list_outcome()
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
        self.element('ListFile').send_keys(str(list_cases()[0]['file']))
        self.list_outcome()
        foreign = [url for url in self.requests()
                   if not url.startswith(self.server.origin + '/') and not url.startswith('blob:')]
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
        self.wait_for("navigator.serviceWorker.controller !== null")
        self.server.stop()
        for query in ('', '?separator=,', '?seite=mwst&betrag=19,99'):
            with self.subTest(query=query):
                self.open(query)
                if 'mwst' in query:
                    self.wait_for("document.getElementById('Edit2').value !== ''")
                    self.assertEqual(self.value('Edit2'), '3,998')
                else:
                    self.type_amount('1500,01')
                    self.assertEqual(self.shown(), ('225,0015', '127,50085', '352,50235', 23, '23,5' + SUFFIX))
        # A list too: the worker's module comes from the cache.
        self.open()
        self.element('ListFile').send_keys(str(list_cases()[0]['file']))
        self.assertEqual(self.list_outcome(), '7 Zeilen, davon 1 mit Fehler.')


class DeadPage(PageTest):
    """Where the page cannot calculate, it says why and offers no button
    that does nothing."""

    def test_opened_as_a_file(self):
        self.browser.get((self.SITE / 'index.html').as_uri())
        self.wait_for("!document.getElementById('Problem').hidden")
        self.assertIn('Webserver', self.text('Problem'))
        self.browser.get_log('browser')  # the refused module is reported there

    # As in a browser whose WebAssembly is switched off (for safety, say).
    def test_without_webassembly(self):
        script = self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': 'delete globalThis.WebAssembly;'})
        self.addCleanup(self.cdp, 'Page.removeScriptToEvaluateOnNewDocument', {'identifier': script['identifier']})
        self.open(ready=False)
        self.wait_for("!document.getElementById('Problem').hidden")
        self.assertIn('kein WebAssembly', self.text('Problem'))
        self.assertFalse(self.element('Button1').is_enabled())
        self.assertFalse(self.element('ListFile').is_enabled())

    def test_without_javascript(self):
        self.cdp('Emulation.setScriptExecutionDisabled', {'value': True})
        self.addCleanup(self.cdp, 'Emulation.setScriptExecutionDisabled', {'value': False})
        self.open(ready=False)
        self.assertTrue(self.element('Problem').is_displayed())
        self.assertIn('JavaScript', self.text('Problem'))


class Lists(PageTest):
    """Every list fixture through the page, by a real file choice and by a
    real drop: the downloaded file is the expected one, byte for byte, which
    steuer-cli writes too."""

    def setUp(self):
        super().setUp()
        self.downloads = pathlib.Path(tempfile.mkdtemp(prefix='steuer-downloads-'))
        self.addCleanup(shutil.rmtree, self.downloads)
        self.allow_downloads(self.downloads)

    def choose(self, case):
        self.open(f"?separator={case['options'].get('separator', ',')}")
        if case['mode'] == 'mwst':
            self.element('TabVat').click()
        thousands = case['options'].get('thousands', '')
        # The page's blank stands for every blank, as steuer-cli's does.
        thousands = ' ' if thousands in ('\u00a0', '\u202f') else thousands
        self.browser.execute_script("document.getElementById('ListThousands').value = arguments[0]", thousands)

    def finish(self, case):
        """Chooses the column where the case names one; returns the file's bytes."""
        outcome = self.list_outcome()
        column = case['options'].get('column')
        if outcome is None:
            if column is None:
                return None
            options = self.browser.execute_script(
                "return [...document.getElementById('ListColumn').options].map(o => [o.value, o.text])")
            value = column if column.isdigit() else next(v for v, text in options if text.endswith(': ' + column))
            self.browser.execute_script("document.getElementById('ListColumn').value = arguments[0]", value)
            self.element('ListColumnGo').click()
            outcome = self.list_outcome()
        if case['status'] == 2:
            return None
        self.assertEqual(self.active(), 'ListDownload')
        name, data = self.download(self.downloads)
        stem = case['file'].stem
        self.assertEqual(name, f"{stem}-{'abgaben' if case['mode'] == 'lohn' else 'mwst'}{case['file'].suffix}")
        return data

    def test_every_fixture_chosen_and_dropped(self):
        for case in list_cases():
            for how in ('chosen', 'dropped'):
                with self.subTest(case=case['name'], how=how):
                    self.choose(case)
                    if how == 'chosen':
                        self.element('ListFile').send_keys(str(case['file']))
                    else:
                        self.drop(case['file'])
                    data = self.finish(case)
                    if case['name'].startswith('workbook'):
                        self.assertIsNone(data)
                        self.assertIn('keine exportierte Liste', self.text('ListSummary'))
                    elif case['status'] == 2 and 'column' not in case['options']:
                        self.assertIsNone(data)
                        self.assertEqual(self.active(), 'ListColumn')
                    else:
                        self.assertEqual(data, case['expected'].read_bytes())

    def write_list(self, name, text):
        path = self.downloads.parent / f'steuer-{os.getpid()}-{name}'
        path.write_bytes(text.encode())
        self.addCleanup(path.unlink)
        return path

    def test_a_thousands_separator_that_is_the_decimal_one_cannot_be_chosen(self):
        self.choose({'options': {}, 'mode': 'mwst'})
        disabled = "[...document.getElementById('ListThousands').options].filter(o => o.disabled).map(o => o.value)"
        self.assertEqual(self.wait_for(f"{disabled}.length > 0 && {disabled}"), [','])
        self.browser.execute_script("const s = document.getElementById('ListThousands'); s.value = '.';"
                                    "s.dispatchEvent(new Event('change'))")
        self.browser.execute_script("const s = document.getElementById('ListDecimal'); s.value = '.';"
                                    "s.dispatchEvent(new Event('change'))")
        self.wait_for("!document.getElementById('ListOptionsProblem').hidden")
        self.assertEqual(self.browser.execute_script(f"return {disabled}"), ['.'])
        self.element('ListFile').send_keys(str(self.write_list('preise.csv', 'Preis\n1.234\n0,5\n')))
        self.assertIn('Dezimalzeichen', self.list_outcome())
        self.assertEqual(self.browser.find_elements(By.ID, 'ListDownload'), [])

    def test_the_result_follows_the_options_and_the_same_file_again(self):
        self.choose({'options': {}, 'mode': 'mwst'})
        # Whole thousands of an English export, read with the page's comma as 2: only the comma's place tells.
        self.element('ListFile').send_keys(str(self.write_list('export.csv', 'Preis\n2,000\n')))
        self.assertEqual(self.list_outcome(), '1 Zeile, davon 0 mit Fehler. Ein Betrag hat drei Ziffern nach dem '
                                              'Komma wie Tausendergruppen (so wird 2,000 als 2 gelesen). Sind es '
                                              'Tausender, wählen Sie das Dezimalzeichen Punkt und das '
                                              'Tausendertrennzeichen Komma.')
        # A column saved as currency is mended in the spreadsheet.
        self.element('ListFile').send_keys(str(self.write_list('waehrung.csv', 'Name;Preis\nA;19,99 kr.\n')))
        self.assertEqual(self.list_outcome(), '1 Zeile, davon 1 mit Fehler. Ein fehlerhafter Betrag trägt eine '
                                              'Währung, wie die Tabellenkalkulation Zellen im Währungsformat '
                                              'speichert: Formatieren Sie die Spalte dort als Zahl und speichern '
                                              'Sie die CSV-Datei neu.')
        path = self.write_list('preise.csv', 'Preis\n1.234,5\n')
        self.element('ListFile').send_keys(str(path))
        self.assertEqual(self.list_outcome(), '1 Zeile, davon 1 mit Fehler. Ein fehlerhafter Betrag ließe sich '
                                              'mit dem Tausendertrennzeichen Punkt lesen.')
        self.browser.execute_script("const s = document.getElementById('ListThousands'); s.value = '.';"
                                    "s.dispatchEvent(new Event('change'))")
        self.wait_for("document.getElementById('ListSummary').textContent === '1 Zeile, davon 0 mit Fehler.'")
        self.assertEqual(self.download(self.downloads)[1], b'Preis;MwSt;Fehler\n1.234,5;246,9;\n')
        self.element('ListFile').send_keys(str(path))
        self.assertEqual(self.list_outcome(), '1 Zeile, davon 0 mit Fehler.')
        # A page switch leaves no result of the other page.
        self.element('TabWage').click()
        self.assertEqual(self.browser.find_elements(By.ID, 'ListDownload'), [])
        self.assertEqual(self.text('ListSummary'), '')
        # A "Summe" row under the wages is computed, and its levies told apart from the rows' sum.
        self.element('ListFile').send_keys(str(self.write_list('lohn.csv', 'Name;Lohn\nA;1000\nB;2000\nSumme;3000\n')))
        self.assertEqual(self.list_outcome(), '3 Zeilen, davon 0 mit Fehler. Eine Zeile enthält die Summe der Löhne '
                                              'darüber: Ihre Abgaben sind die dieser Summe, nicht die Summe der '
                                              'Abgaben der einzelnen Zeilen, denn die Sätze steigen mit dem Lohn. '
                                              'Addieren Sie stattdessen die Ergebnisse der einzelnen Zeilen.')

    def test_several_files_each_get_their_result(self):
        self.choose({'options': {}, 'mode': 'lohn'})
        first = self.write_list('januar.csv', 'Name;Lohn\nAnna;2000\n')
        second = self.write_list('februar.csv', 'Name;Lohn\nPer;1000\n')
        self.element('ListFile').send_keys(f'{first}\n{second}')
        self.assertIn('2 Listen', self.list_outcome())
        self.assertEqual(self.download(self.downloads, 'ListDownload')[1], first.read_bytes().replace(
            b'Lohn\n', b'Lohn;Steuern;Sozialabgaben;Gesamt;Anteil in %;Balken;Fehler\n').replace(
            b'2000\n', b'2000;300;170;470;23,5;24;\n'))
        name, data = self.download(self.downloads, 'ListDownload2')
        self.assertTrue(name.endswith('februar-abgaben.csv'))
        self.assertTrue(data.endswith(b'Per;1000;100;90;190;19;19;\n'))

    def test_the_column_choice_names_the_candidates(self):
        self.choose({'options': {}, 'mode': 'lohn'})
        self.element('ListFile').send_keys(str(self.write_list('zwei.csv', 'Personalnr;Lohn;Brutto\n1;2;3\n')))
        self.assertIsNone(self.list_outcome())
        self.assertIn('2: Lohn, 3: Brutto', self.text('ListSummary'))
        self.assertEqual(self.value('ListColumn'), '')
        self.element('ListColumnGo').click()
        self.assertEqual(self.active(), 'ListColumn')

    def big_list(self, rows):
        """A payroll list of `rows` people, as a spreadsheet exports it."""
        path = self.downloads.parent / f'steuer-lohnliste-{os.getpid()}.csv'
        with open(path, 'w', newline='') as out:
            out.write('\ufeffPersonalnr.;Name;Abteilung;Lohn/Gehalt\r\n')
            for i in range(rows):
                out.write(f'{100000 + i};"Müller, Anna {i}";Vertrieb;{500 + i % 4000},{i % 100:02d}\r\n')
        self.addCleanup(path.unlink)
        return path

    # The worker's last word is held back until after the click, so the list
    # is still running when Abbrechen is pressed however fast the machine.
    # Let through afterwards, it must change nothing.
    def test_cancelling(self):
        self.choose({'options': {}, 'mode': 'lohn'})
        self.browser.execute_script("""
            const held = window.heldWorkerMessages = [];
            window.Worker = class extends Worker {
              set onmessage(handler) {
                super.onmessage = (event) => event.data.type === 'progress'
                    ? handler(event) : held.push(() => handler(event));
              }
            };""")
        self.element('ListFile').send_keys(str(self.big_list(30_000)))
        self.wait_for("document.getElementById('ListProgress').value > 0")
        self.element('ListCancel').click()
        self.assertEqual(self.text('ListSummary'), 'Abgebrochen.')
        self.assertEqual(self.active(), 'ListFile')
        self.browser.execute_script("window.heldWorkerMessages.forEach((deliver) => deliver())")
        self.assertEqual(self.text('ListSummary'), 'Abgebrochen.')
        self.assertEqual(self.browser.find_elements(By.ID, 'ListDownload'), [])

    # A million rows: the progress moves, the page answers meanwhile, and the
    # result is steuer-cli's to the last byte.
    def test_a_million_rows_while_the_page_answers(self):
        path = self.big_list(1_000_000)
        self.choose({'options': {}, 'mode': 'lohn'})
        self.element('ListFile').send_keys(str(path))
        seen = [self.wait_for("document.getElementById('ListProgress').value > 0 && "
                              "document.getElementById('ListProgress').value")]
        self.type_amount('2000')
        self.assertEqual(self.shown()[:3], ('300', '170', '470'))
        seen.append(self.wait_for("document.getElementById('ListProgress').value > arguments[0] && "
                                  "document.getElementById('ListProgress').value", seen[0]))
        self.assertEqual(self.list_outcome(), '1.000.000 Zeilen, davon 0 mit Fehler.')
        _, data = self.download(self.downloads)
        native = subprocess.run([str(NATIVE_CLI), '--separator=,', 'lohn', '--table', str(path)],
                                capture_output=True, check=True).stdout
        self.assertEqual(hashlib.sha256(data).hexdigest(), hashlib.sha256(native).hexdigest())


    # The generated amount texts (typical wages, long mantissas, range ends,
    # subnormals, ties, bad texts) as a payroll list and as a price list
    # through the page: each download is steuer-cli's to the last byte,
    # whose lists the line mode's records are (CliTableExactness).
    def test_the_generated_amounts_as_steuer_cli_computes_them(self):
        generator = NATIVE_CLI.parents[1] / 'tests/amount_texts'
        amounts = subprocess.run([str(generator), ',', '1000000'], capture_output=True, check=True).stdout
        amounts = amounts.decode('utf-8', 'surrogateescape').split('\n')[:-1]
        for mode, caption in (('lohn', 'Lohn/Gehalt'), ('mwst', 'Preis')):
            with self.subTest(mode=mode):
                table = io.StringIO(newline='')
                writer = csv.writer(table, delimiter=';', lineterminator='\r\n')
                writer.writerow(['Nr.', caption])
                writer.writerows(enumerate(amounts))
                path = self.downloads.parent / f'steuer-erzeugt-{os.getpid()}.csv'
                path.write_bytes(table.getvalue().encode('utf-8', 'surrogateescape'))
                self.addCleanup(path.unlink, missing_ok=True)
                self.choose({'options': {}, 'mode': mode})
                self.element('ListFile').send_keys(str(path))
                self.assertRegex(self.list_outcome(), r'^1\.000\.000 Zeilen, davon [1-9][0-9.]* mit Fehler\.')
                _, data = self.download(self.downloads)
                native = subprocess.run([str(NATIVE_CLI), '--separator=,', mode, '--table', str(path)],
                                        capture_output=True).stdout
                self.assertEqual(hashlib.sha256(data).hexdigest(), hashlib.sha256(native).hexdigest())


class Updates(PageTest):
    """A returning visitor after an update: every file of a new build is
    fetched past the browser's HTTP cache, a page never runs files of two
    builds, and the visitor is told and chooses when to reload. Served as
    Python's http.server serves it: Last-Modified, no Cache-Control, and
    files a week old."""

    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix='steuer-site-'))
        cls.second = pathlib.Path(tempfile.mkdtemp(prefix='steuer-second-')) / 'site'
        cls.second_build(cls.second)
        cls.serve(BUILD / 'site')
        cls.SITE = cls.folder
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder)
        shutil.rmtree(cls.second.parent)

    @classmethod
    def serve(cls, site):
        """Puts `site` in the served folder, every file a week old."""
        for old in cls.folder.iterdir():
            old.unlink()
        week_ago = time.time() - 7 * 24 * 3600
        for file in site.iterdir():
            shutil.copy(file, cls.folder / file.name)
            os.utime(cls.folder / file.name, (week_ago, week_ago))

    @classmethod
    def second_build(cls, site, page_only=False):
        """The site again from sources changed in its page, style and script (or its page alone)."""
        sources = site.parent / 'sources'
        shutil.copytree(SOURCE / 'web/site', sources)
        page = (sources / 'index.html.in').read_text().replace('<main>', '<main data-build="second">')
        (sources / 'index.html.in').write_text(page)
        if not page_only:
            (sources / 'style.css').write_text((sources / 'style.css').read_text() + ':root { --build: second; }\n')
            (sources / 'app.js').write_text((sources / 'app.js').read_text() + "globalThis.steuerBuild = 'second';\n")
        arguments = (BUILD / 'web/site-arguments.txt').read_text().splitlines()
        subprocess.run(['cmake', f'-DSITE={site}', f'-DSOURCE={sources}', *arguments, '-P', str(SOURCE / 'web/Site.cmake')],
                       check=True, capture_output=True)

    def builds_running(self):
        """The build of the page, of its style and of its script: 'first' or 'second' each."""
        return self.browser.execute_script(
            "const css = getComputedStyle(document.documentElement).getPropertyValue('--build').trim();"
            "return [document.querySelector('main').dataset.build || 'first', css || 'first',"
            "        globalThis.steuerBuild || 'first'];")

    def cached(self):
        """Each cache's name and, for each file in it, whether its bytes are those of the second build."""
        second = {f.name: hashlib.sha256(f.read_bytes()).hexdigest() for f in self.second.iterdir()}
        second['./'] = second['index.html']
        return self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "(async () => { const result = {};"
            "  for (const name of await caches.keys()) {"
            "    const cache = await caches.open(name); result[name] = {};"
            "    for (const request of await cache.keys()) {"
            "      const bytes = await (await cache.match(request)).arrayBuffer();"
            "      const digest = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]"
            "        .map(b => b.toString(16).padStart(2, '0')).join('');"
            "      const path = new URL(request.url).pathname.slice(1) || './';"
            "      result[name][path] = arguments[0][path] === digest; } }"
            "  done(result); })();", second)

    @staticmethod
    def cache_name(site):
        return re.search(r'steuer-[0-9a-f]{16}', (site / 'sw.js').read_text()).group(0)

    def test_a_change_of_the_page_alone_renames_the_cache(self):
        page_only = pathlib.Path(tempfile.mkdtemp(prefix='steuer-page-only-')) / 'site'
        self.addCleanup(shutil.rmtree, page_only.parent)
        self.second_build(page_only, page_only=True)
        self.assertNotEqual(self.cache_name(page_only), self.cache_name(BUILD / 'site'))

    def test_files_that_do_not_match_their_digests_are_not_installed(self):
        self.wait_for("navigator.serviceWorker.controller !== null")
        # The second build, its style altered on the way.
        tampered = self.second.parent / 'tampered'
        shutil.copytree(self.second, tampered)
        self.addCleanup(shutil.rmtree, tampered)
        style = next(tampered.glob('style.*.css'))
        style.write_text(style.read_text() + 'body { display: none; }\n')
        self.serve(tampered)
        self.addCleanup(self.serve, BUILD / 'site')
        state = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.getRegistration().then((r) => {"
            "  r.addEventListener('updatefound', () => {"
            "    const w = r.installing;"
            "    w.addEventListener('statechange', () => {"
            "      if (w.state === 'redundant' || w.state === 'installed') done(w.state); }); });"
            "  r.update().catch((e) => done('update failed: ' + e)); });")
        self.assertEqual(state, 'redundant')
        self.assertTrue(self.element('Notice').get_attribute('hidden') is not None)
        self.assertEqual(list(self.cached()), [self.cache_name(BUILD / 'site')])

    def test_returning_visitor_after_an_update(self):
        self.wait_for("navigator.serviceWorker.controller !== null")
        self.assertEqual(self.builds_running(), ['first'] * 3)
        # A first visit has nothing to be told of.
        self.assertTrue(self.element('Notice').get_attribute('hidden') is not None)
        # The same old files cached over HTTP too, as a visit leaves them.
        self.browser.refresh()
        self.wait_for("document.documentElement.hasAttribute('data-ready')")
        self.serve(self.second)
        self.browser.refresh()
        self.wait_for("document.documentElement.hasAttribute('data-ready')")
        # One build, the old one, until the visitor chooses the new one.
        self.assertEqual(self.builds_running(), ['first'] * 3)
        self.wait_for("!document.getElementById('Notice').hidden")
        self.assertEqual(self.text('NoticeText'), 'Eine neue Version ist bereit.')
        self.type_amount('2000')
        self.assertEqual(self.value('Edit2'), '300')
        self.element('NoticeAction').click()
        self.wait_for("getComputedStyle(document.documentElement).getPropertyValue('--build').trim() === 'second'"
                      " && document.documentElement.hasAttribute('data-ready')")
        self.assertEqual(self.builds_running(), ['second'] * 3)
        cached = self.cached()
        self.assertEqual(len(cached), 1, list(cached))
        (name, files), = cached.items()
        self.assertTrue(files and all(files.values()), files)
        self.assertIn(name[len('steuer-'):], (self.second / 'sw.js').read_text())
        self.type_amount('1500,01')
        self.assertEqual(self.value('Edit2'), '225,0015')


if __name__ == '__main__':
    if BUILD is None or not (BUILD / 'site/index.html').exists() or NATIVE_CLI is None:
        sys.exit('usage: browser_test.py BUILD_FOLDER NATIVE_STEUER_CLI (the web build, build/web)')
    unittest.main(verbosity=2)
