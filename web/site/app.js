// SPDX-License-Identifier: MIT
// The page's behaviour: the two tabs, the button, the dialogs. Every amount
// is read, computed and written by the calculator's WebAssembly module.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const Outcome = {amounts: 1, share: 2, failure: 4};
  const Field = {tax: 0, social: 1, total: 2, shareText: 3, failureText: 4};
  const kMaxAmountLength = 32767;

  // What entering the VAT page sets; entering the wage page puts back the
  // page's own texts, read from it before anything changes them.
  const kVatTexts = {Button1: 'Mehrwertsteuer berechnen', Label1: 'Preis:', Label3: 'MwSt:'};
  const kWageTexts = Object.fromEntries(Object.keys(kVatTexts).map((id) => [id, $(id).textContent]));

  // A separator that could be read as part of a number, or is invisible,
  // would make results ambiguous.
  function usableSeparator(c) {
    return [...c].length === 1 && !/[0-9+\-Ee ]/.test(c) && !/[\u0000-\u001f\u007f-\u009f]/.test(c);
  }

  // ?separator=, wins; else the browser's language decides, as the desktop
  // program's locale does.
  function decimalSeparator() {
    const asked = new URLSearchParams(location.search).get('separator');
    if (asked !== null && usableSeparator(asked)) return asked;
    try {
      const part = new Intl.NumberFormat(navigator.languages).formatToParts(1.5).find((p) => p.type === 'decimal');
      if (part && usableSeparator(part.value)) return part.value;
    } catch (e) {
      // An unknown language: the point.
    }
    return '.';
  }

  // Line breaks at the ends of the field's text go, and one inside becomes a
  // blank, so that two pasted cells show as two values, never as one. The
  // caret stays after the same character.
  function withoutLineBreaks(text, caret) {
    const isBreak = (c) => c === '\r' || c === '\n';
    let start = 0;
    let end = text.length;
    while (end > 0 && isBreak(text[end - 1])) --end;
    while (start < end && isBreak(text[start])) ++start;
    let kept = '';
    let keptCaret = 0;
    for (let i = 0; i < text.length; ++i) {
      if (i === caret) keptCaret = kept.length;
      if (i < start || i >= end) continue;
      if (text[i] === '\r' && i + 1 < end && text[i + 1] === '\n') continue;
      kept += isBreak(text[i]) ? ' ' : text[i];
    }
    if (caret >= text.length) keptCaret = kept.length;
    return {text: kept, caret: keptCaret};
  }

  function paste(event) {
    const field = event.target;
    const pasted = event.clipboardData.getData('text/plain');
    event.preventDefault();
    const before = field.value.slice(0, field.selectionStart);
    const after = field.value.slice(field.selectionEnd);
    const room = Math.max(0, kMaxAmountLength - before.length - after.length);
    const inserted = pasted.slice(0, room);
    const result = withoutLineBreaks(before + inserted + after, before.length + inserted.length);
    field.value = result.text;
    field.setSelectionRange(result.caret, result.caret);
  }

  class Calculator {
    constructor(module) {
      this.module = module;
      this.encoder = new TextEncoder();
      this.decoder = new TextDecoder();
    }

    // Returns the outcome's bits and a reader of its texts.
    calculate(vatPage, text, separator) {
      const m = this.module;
      const bytes = this.encoder.encode(text);
      m.HEAPU8.set(bytes, m._steuer_input(bytes.length));
      const outcome = m._steuer_calculate(vatPage ? 1 : 0, separator.codePointAt(0));
      const field = (f) => {
        const start = m._steuer_field(f);
        return this.decoder.decode(m.HEAPU8.subarray(start, start + m._steuer_field_size(f)));
      };
      return {outcome, field, sharePosition: m._steuer_share_position()};
    }

    infoText() {
      return this.module.UTF8ToString(this.module._steuer_info_text());
    }
  }

  const page = {
    vat: false,
    calculator: createCalculator().then((module) => new Calculator(module)),
    separatorFound: null,
    // The browser's locale data take some 40 ms the first time: worked out
    // once the module is ready, or by a press before that.
    separator() {
      return this.separatorFound || (this.separatorFound = decimalSeparator());
    },
  };

  function setPage(vat) {
    page.vat = vat;
    $('Panel').classList.toggle('vat', vat);
    for (const [id, text] of Object.entries(vat ? kVatTexts : kWageTexts)) $(id).textContent = text;
    $('Edit1').value = '0';
    $('Edit2').value = '';
    if (!vat) $('Edit3').value = $('Edit4').value = '';
    $('Announcer').textContent = '';
    for (const tab of [$('TabWage'), $('TabVat')]) {
      const selected = (tab.id === 'TabVat') === vat;
      tab.setAttribute('aria-selected', String(selected));
      tab.tabIndex = selected ? 0 : -1;
      if (selected) $('Panel').setAttribute('aria-labelledby', tab.id);
    }
  }

  // What is on screen now, as the desktop tells screen readers.
  function describeResults() {
    const rows = [['Label3', 'Edit2', 'Label5'], ['Label4', 'Edit3', 'Label6'], ['Label7', 'Edit4', 'Label8']];
    const parts = [];
    // The VAT page shows the first row only.
    for (const [caption, field, unit] of rows.slice(0, page.vat ? 1 : rows.length)) {
      const value = $(field).value;
      if (value) parts.push(`${$(caption).textContent} ${value} ${$(unit).textContent}`);
    }
    const share = $('Label9').textContent;
    if (!page.vat && share) parts.push(share);
    $('Announcer').textContent = parts.join(', ');
  }

  function showMessage(dialog, text, afterwards) {
    dialog.querySelector('.message').textContent = text;
    dialog.addEventListener('close', afterwards, {once: true});
    dialog.showModal();
    dialog.querySelector('button').focus();
  }

  async function calculate(event) {
    event.preventDefault();
    const calculator = await page.calculator;
    const r = calculator.calculate(page.vat, $('Edit1').value, page.separator());
    if (r.outcome & Outcome.amounts) {
      $('Edit2').value = r.field(Field.tax);
      if (!page.vat) {
        $('Edit3').value = r.field(Field.social);
        $('Edit4').value = r.field(Field.total);
      }
    }
    if (r.outcome & Outcome.share) {
      $('ProgressBar1').value = r.sharePosition;
      $('Label9').textContent = r.field(Field.shareText);
    }
    if (r.outcome & Outcome.failure) {
      showMessage($('ErrorBox'), r.field(Field.failureText), () => {
        $('Edit1').focus();
        describeResults();
      });
    } else {
      describeResults();
    }
  }

  async function showInfo() {
    const calculator = await page.calculator;
    showMessage($('InfoBox'), calculator.infoText(), () => $('Info1').focus());
  }

  // Arrow keys, Home and End move between the tabs and select the one
  // reached, as tabs do everywhere.
  function tabKeys(event) {
    const tabs = [$('TabWage'), $('TabVat')];
    const index = tabs.indexOf(event.target);
    const moves = {ArrowRight: index + 1, ArrowLeft: index - 1, Home: 0, End: tabs.length - 1};
    if (!(event.key in moves)) return;
    event.preventDefault();
    const next = tabs[(moves[event.key] + tabs.length) % tabs.length];
    selectTab(next);
    next.focus();
  }

  function selectTab(tab) {
    const vat = tab.id === 'TabVat';
    if (vat !== page.vat) setPage(vat);
  }

  // The script stands at the end of the page, so its controls are there.
  // As in the window, the page starts in the amount field with its "0"
  // selected, so that typing replaces it, unless the user has moved on.
  const amount = $('Edit1');
  if (document.activeElement === amount || document.activeElement === document.body) {
    amount.focus();
    amount.select();
  }
  $('Form1').addEventListener('submit', calculate);
  amount.addEventListener('paste', paste);
  $('Info1').addEventListener('click', showInfo);
  $('TabbedNotebook1').addEventListener('keydown', tabKeys);
  for (const tab of [$('TabWage'), $('TabVat')]) tab.addEventListener('click', () => selectTab(tab));

  // From here on a press calculates at once; tests and the benchmark wait for it.
  page.calculator.then(() => {
    document.documentElement.setAttribute('data-ready', '');
    performance.mark('steuer-ready');
    setTimeout(() => page.separator());
  });

  // After the page has loaded, so that the worker's fetching of the site
  // does not delay the first calculation.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {
        // Without the worker the page still works, only not offline.
      });
    });
  }
})();
