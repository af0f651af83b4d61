// SPDX-License-Identifier: MIT
// The page's behaviour: the two tabs, the button, the dialogs, the address,
// lists and updates. Every amount is read, computed and written by the
// calculations' WebAssembly through the npm package's interface
// (steuer.js), lists too, in a worker started from this same script
// (list-worker.js). Runs only in a page.
(() => {
  'use strict';
  if (typeof document === 'undefined') return;

  const $ = (id) => document.getElementById(id);
  const script = document.currentScript.src;
  // The script runs: from here on it says itself what is missing, if anything.
  $('Problem').hidden = true;

  // What entering the VAT page sets; entering the wage page puts back the
  // page's own texts, read from it before anything changes them.
  const kVatTexts = {
    Button1: 'Mehrwertsteuer berechnen', Label1: 'Preis:', Label3: 'MwSt:',
    ListsText: 'Eine Preisliste aus der Tabellenkalkulation (CSV oder Unicode-Text) wählen oder auf die Seite ' +
               'ziehen: Sie bekommen dieselbe Datei zurück, jede Zeile mit ihrer Mehrwertsteuer. Die Datei bleibt ' +
               'auf diesem Gerät.',
  };
  const kWageTexts = Object.fromEntries(Object.keys(kVatTexts).map((id) => [id, $(id).textContent]));

  function problem(text) {
    $('Problem').textContent = text;
    $('Problem').hidden = false;
    for (const id of ['Button1', 'ListFile']) $(id).disabled = true;
  }

  function notice(text, action, onAction) {
    $('NoticeText').textContent = text;
    $('NoticeAction').hidden = !action;
    $('NoticeAction').textContent = action || '';
    $('NoticeAction').onclick = onAction || null;
    $('Notice').hidden = false;
  }

  // The calculations, through the npm package's interface (steuer.js).
  class Calculator {
    constructor(steuer) {
      this.steuer = steuer;
    }

    // The amounts (tax, social, total), the share (sharePosition,
    // shareText) and a failure's text as the error box shows it (failure),
    // as far as there are any: a wage of 0 has its amounts, then the
    // failure of its share, as in the window.
    calculate(vatPage, text, separator) {
      const {steuer} = this;
      try {
        if (vatPage) return {tax: steuer.vat(text, {separator}).vat_text};
        const r = steuer.wage_levies(text, {separator});
        const amounts = {tax: r.tax_text, social: r.social_text, total: r.total_text};
        if (r.share === null) return {...amounts, failure: steuer.kind_text(steuer.Kind.INVALID_OP)};
        return {...amounts, sharePosition: r.share_position, shareText: r.share_text};
      } catch (error) {
        if (!(error instanceof steuer.SteuerError)) throw error;
        return {failure: error.message};
      }
    }

    usableSeparator(text) {
      return [...text].length === 1 && this.steuer.usable_decimal_separator(text);
    }

    // Whether a list may start with these separators, as steuer-cli decides:
    // a session that starts.
    listOptionsUsable(vat, separator, thousands) {
      try {
        new this.steuer.List(vat ? 'vat' : 'wage', {separator, thousands: thousands || null}).free();
        return true;
      } catch (error) {
        if (error.kind === this.steuer.Kind.LIST_OPTIONS) return false;
        throw error;
      }
    }
  }

  const {describeCharacter} = PageLogic;

  // ?separator=, wins if it is one the programs allow; else the browser's
  // language decides, as the desktop program's locale does.
  function findSeparator(calculator) {
    let own = '.';
    try {
      const part = new Intl.NumberFormat(navigator.languages).formatToParts(1.5).find((p) => p.type === 'decimal');
      if (part && calculator.usableSeparator(part.value)) own = part.value;
    } catch (e) {
      // An unknown language: the point.
    }
    const asked = new URLSearchParams(location.search).get('separator');
    if (asked === null || calculator.usableSeparator(asked)) return asked === null ? own : asked;
    notice(`Das Dezimalzeichen ${describeCharacter(asked)} aus der Adresse gilt nicht: Ziffern, Vorzeichen, E, ` +
           `Leer- und unsichtbare Zeichen können keines sein. Es gilt das ${describeCharacter(own)}.`);
    return own;
  }

  const page = {
    vat: false,
    separatorFound: null,
    pristine: true,  // the amount field holds the "0" the page put there
    calculator: (typeof WebAssembly === 'object' ? import('./steuer.js') : Promise.reject(new Error('WebAssembly')))
      .then((steuer) => new Calculator(steuer)),
    // The browser's locale data take some 40 ms the first time: worked out
    // just after the module is ready, or by a press before that.
    separator(calculator) {
      if (this.separatorFound === null) {
        this.separatorFound = findSeparator(calculator);
        $('SeparatorHint').textContent = `Dezimalzeichen: ${describeCharacter(this.separatorFound)}`;
        $('ListDecimalPage').textContent = `wie die Seite (${describeCharacter(this.separatorFound)})`;
      }
      return this.separatorFound;
    },
  };

  function paste(event) {
    const field = event.target;
    const pasted = event.clipboardData.getData('text/plain');
    event.preventDefault();
    const before = field.value.slice(0, field.selectionStart);
    const after = field.value.slice(field.selectionEnd);
    const limit = field.maxLength >= 0 ? field.maxLength : Infinity;  // set once the module is there
    const room = Math.max(0, limit - before.length - after.length);
    const inserted = pasted.slice(0, room);
    const result = PageLogic.withoutLineBreaks(before + inserted + after, before.length + inserted.length);
    field.value = result.text;
    field.setSelectionRange(result.caret, result.caret);
    page.pristine = false;
  }

  // --- the address: the page and the amount, for links and Back/Forward ---

  const addressFor = (vat, amount) => PageLogic.addressFor(location.pathname, location.search, vat, amount);

  function setPage(vat) {
    if (vat !== page.vat) forgetLists();
    page.vat = vat;
    $('Panel').classList.toggle('vat', vat);
    for (const [id, text] of Object.entries(vat ? kVatTexts : kWageTexts)) $(id).textContent = text;
    $('Edit1').value = '0';
    page.pristine = true;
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

  // A switch by the user is a step of the history.
  function selectTab(tab) {
    const vat = tab.id === 'TabVat';
    if (vat === page.vat) return;
    setPage(vat);
    history.pushState(null, '', addressFor(vat));
  }

  // The page and the field as the address has them, after a link or Back
  // and Forward: the amount it names (null: none), which the caller
  // computes, else the untouched page.
  function followAddress() {
    const {vat, amount} = PageLogic.fromAddress(location.search);
    if (vat !== page.vat || amount === null || amount !== $('Edit1').value) setPage(vat);
    return amount;
  }

  // --- calculating ---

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

  // A box over the page; closing it gives the focus back to where it was,
  // as the window's boxes do.
  function showMessage(dialog, text, focusAfterwards) {
    const before = document.activeElement;
    if (text !== undefined) dialog.querySelector('.message').textContent = text;
    dialog.addEventListener('close', () => {
      PageLogic.focusAfterBox(focusAfterwards, before, document.body, $('Edit1')).focus();
    }, {once: true});
    dialog.showModal();
    dialog.querySelector('button').focus({preventScroll: true});
    dialog.scrollTop = 0;
  }

  async function calculate(event) {
    event.preventDefault();
    const calculator = await page.calculator;
    const text = $('Edit1').value;
    // Only a computed amount goes into the address: a reload of a bad one
    // would show its error again.
    const r = calculator.calculate(page.vat, text, page.separator(calculator));
    if (r.tax !== undefined) {
      $('Edit2').value = r.tax;
      if (!page.vat) {
        $('Edit3').value = r.social;
        $('Edit4').value = r.total;
      }
    }
    if (r.sharePosition !== undefined) {
      $('ProgressBar1').value = r.sharePosition;
      $('Label9').textContent = r.shareText;
    }
    history.replaceState(null, '', addressFor(page.vat, r.failure === undefined ? text : undefined));
    if (r.failure !== undefined) {
      showMessage($('ErrorBox'), r.failure, $('Edit1'));
      $('ErrorBox').addEventListener('close', describeResults, {once: true});
    } else {
      describeResults();
    }
  }

  // The page holds the Info text, as the programs have it.
  function showInfo() {
    showMessage($('InfoBox'));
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

  // --- lists ---

  // The files chosen or dropped, worked out one after the other, each to a
  // result of its own; `column` is the choice made for the one at `next`.
  const list = {worker: null, files: [], next: 0, column: {}, addresses: [], announced: -1};

  // The list's decimal separator: the one chosen for lists, else the page's.
  function listSeparator(calculator) {
    return $('ListDecimal').value || page.separator(calculator);
  }

  // Thousands separators the decimal separator rules out cannot be chosen;
  // one chosen before the decimal separator changed is named as the reason
  // no list starts.
  async function checkListOptions() {
    const calculator = await page.calculator;
    const separator = listSeparator(calculator);
    for (const option of $('ListThousands').options)
      option.disabled = option.value !== '' && !calculator.listOptionsUsable(page.vat, separator, option.value);
    const usable = calculator.listOptionsUsable(page.vat, separator, $('ListThousands').value);
    $('ListOptionsProblem').textContent = usable ? '' : PageLogic.thousandsProblem();
    $('ListOptionsProblem').hidden = usable;
    $('ListThousands').setAttribute('aria-invalid', String(!usable));
    return usable;
  }

  function stopList() {
    if (list.worker) list.worker.terminate();
    list.worker = null;
    $('ListWork').hidden = true;
  }

  function setListState(state) {
    $('Lists').dataset.state = state;
  }

  // No result may outlive the options or the page it was worked out for.
  function forgetResults() {
    for (const address of list.addresses) URL.revokeObjectURL(address);
    list.addresses = [];
    $('ListResults').replaceChildren();
    $('ListColumnChoice').hidden = true;
    $('ListSummary').textContent = '';
  }

  function forgetLists() {
    stopList();
    forgetResults();
    list.files = [];
    setListState('idle');
  }

  function offerResult(file, message, vat) {
    const name = PageLogic.resultName(file.name, vat);
    const address = URL.createObjectURL(message.blob);
    list.addresses.push(address);
    const link = document.createElement('a');
    link.id = list.addresses.length === 1 ? 'ListDownload' : `ListDownload${list.addresses.length}`;
    link.href = address;
    link.download = name;
    link.textContent = `Ergebnis speichern: ${name}`;
    const item = document.createElement('li');
    item.append(link);
    if (list.files.length > 1) item.append(` – ${PageLogic.listSummary(message)}`);
    $('ListResults').append(item);
  }

  function offerColumns(message) {
    const choice = PageLogic.columnChoice(message.columns, message.candidates);
    const select = $('ListColumn');
    const prompt = new Option('Bitte wählen', '');
    prompt.disabled = true;
    select.replaceChildren(prompt, ...choice.options.map((o) => new Option(o.text, o.value)));
    select.value = choice.selected;
    $('ListColumnChoice').hidden = false;
    $('ListSummary').textContent = `${list.files[list.next].name}: ${choice.text}`;
    setListState('column');
    select.focus();
  }

  function listFinished(message, vat) {
    stopList();
    performance.mark('steuer-list-finished');  // for the benchmark
    const file = list.files[list.next];
    const several = list.files.length > 1;
    if (message.type === 'done') {
      offerResult(file, message, vat);
      $('ListSummary').textContent = several ? `${file.name}: ${PageLogic.listSummary(message)}`
        : PageLogic.listSummary(message);
    } else if (message.type === 'list' && message.problem === 'column' && message.columns.length > 0) {
      offerColumns(message);
      return;
    } else {
      const text = message.type === 'list' ? PageLogic.listProblem(message.problem, message.message)
        : `Die Liste lässt sich nicht berechnen: ${message.message}`;
      const item = document.createElement('li');
      item.textContent = `${file.name}: ${text}`;
      if (several) $('ListResults').append(item);
      $('ListSummary').textContent = several ? item.textContent : text;
    }
    list.next += 1;
    list.column = {};
    if (list.next < list.files.length) {
      workOutNext();
      return;
    }
    if (several) $('ListSummary').textContent = `${list.files.length} Listen bearbeitet, ${list.addresses.length} ` +
                                                'Ergebnisse zum Speichern.';
    setListState('done');
    const first = $('ListResults').querySelector('a');
    if (first) first.focus();
  }

  function listProgress(message) {
    const file = list.files[list.next];
    const percent = Math.floor(100 * message.read / Math.max(1, file.size));
    $('ListProgress').value = percent;
    $('ListProgressText').textContent =
      `${percent} % gelesen, ${new Intl.NumberFormat('de-DE').format(message.rows)} Zeilen`;
    const tenth = PageLogic.tenthToAnnounce(percent, list.announced);
    if (tenth !== null) {
      list.announced = tenth;
      $('Announcer').textContent = `Liste: ${percent} Prozent`;
    }
  }

  async function workOutNext() {
    stopList();
    const calculator = await page.calculator;
    const separator = listSeparator(calculator);
    const file = list.files[list.next];
    list.announced = -1;
    $('ListColumnChoice').hidden = true;
    $('ListProgress').value = 0;
    $('ListProgressText').textContent = '';
    $('ListWork').hidden = false;
    $('ListWork').scrollIntoView({block: 'nearest'});
    $('ListSummary').textContent = `${file.name} wird berechnet …`;
    setListState('working');
    performance.mark('steuer-list-started');
    const vat = page.vat;
    const worker = new Worker(script);
    list.worker = worker;
    worker.onmessage = (event) => {
      if (worker !== list.worker) return;
      if (event.data.type === 'progress') listProgress(event.data);
      else listFinished(event.data, vat);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      listFinished({type: 'failed', message: event.message}, vat);
    };
    const headerRow = Number($('ListHeaderRow').value) || 0;
    worker.postMessage({file, vat, separator, thousands: $('ListThousands').value, headerRow,
                        column: list.column});
  }

  // Works out the files anew, from the first: after a choice or a change of
  // the options.
  async function startLists(files) {
    forgetLists();
    if (files.length === 0) return;
    list.files = files;
    list.next = 0;
    list.column = {};
    if (!await checkListOptions()) {
      $('ListSummary').textContent = PageLogic.thousandsProblem();
      setListState('done');
      $('ListThousands').focus();
      return;
    }
    workOutNext();
  }

  function cancelList() {
    if (!list.worker) return;
    stopList();
    list.files = [];
    setListState('idle');
    $('ListSummary').textContent = 'Abgebrochen.';
    $('ListFile').focus();
  }

  async function listOptionsChanged() {
    const files = list.files;
    const usable = await checkListOptions();
    if (files.length === 0) return;
    if (usable) {
      startLists(files);
    } else {
      forgetLists();
      list.files = files;
    }
  }

  // Files dropped anywhere on the page.
  function acceptDrops() {
    const hasFiles = (event) => event.dataTransfer && [...event.dataTransfer.types].includes('Files');
    document.addEventListener('dragover', (event) => {
      if (!hasFiles(event)) return;
      event.preventDefault();
      document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) document.body.classList.remove('dropping');
    });
    document.addEventListener('drop', (event) => {
      if (!hasFiles(event)) return;
      event.preventDefault();
      document.body.classList.remove('dropping');
      startLists([...event.dataTransfer.files]);
    });
  }

  // --- updates ---

  // A new build is taken over only when the visitor asks: until then the
  // page and all its files stay of one build.
  async function watchForUpdates() {
    const registration = await navigator.serviceWorker.register('sw.js');
    const offer = (worker) => notice('Eine neue Version ist bereit.', 'Neu laden', () => {
      let reloading = false;
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (!reloading) location.reload();
        reloading = true;
      });
      worker.postMessage('take over');
    });
    const controlled = navigator.serviceWorker.controller !== null;
    if (registration.waiting && PageLogic.offerUpdate(registration.waiting.state, controlled)) {
      offer(registration.waiting);
    }
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (PageLogic.offerUpdate(worker.state, navigator.serviceWorker.controller !== null)) offer(worker);
      });
    });
  }

  // --- wiring ---

  // The script stands at the end of the page, so its controls are there.
  // As in the window, the page starts in the amount field with its "0"
  // selected, so that typing replaces it, unless the user has moved on. The
  // untouched "0" is selected on any entry, by a click or a tap too, so that
  // typing never writes beside it.
  const amount = $('Edit1');
  if (document.activeElement === amount || document.activeElement === document.body) {
    amount.focus();
    amount.select();
  }
  const selectPristine = () => {
    if (page.pristine) amount.select();
  };
  amount.addEventListener('focus', selectPristine);
  // A press on the field that has the focus would place the caret, on
  // selected text even after the click's events (it might have begun a
  // drag): the untouched "0" stays selected instead.
  amount.addEventListener('mousedown', (event) => {
    if (page.pristine && document.activeElement === amount) event.preventDefault();
  });
  amount.addEventListener('input', () => {
    page.pristine = false;
  });
  $('Form1').addEventListener('submit', calculate);
  amount.addEventListener('paste', paste);
  $('Info1').addEventListener('click', showInfo);
  $('TabbedNotebook1').addEventListener('keydown', tabKeys);
  for (const tab of [$('TabWage'), $('TabVat')]) tab.addEventListener('click', () => selectTab(tab));
  // Enter closes a box wherever the focus is, as Esc does; Alt+I shows Info
  // from anywhere, as the window's menu does, and leaves the focus where it
  // was.
  document.addEventListener('keydown', (event) => {
    const open = document.querySelector('dialog[open]');
    if (open && event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      open.close();
    } else if (!open && event.altKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyI') {
      event.preventDefault();
      showInfo();
    }
  });
  window.addEventListener('popstate', () => {
    const asked = followAddress();
    if (asked === null || asked === amount.value) return;
    amount.value = asked;
    page.pristine = false;
    $('Form1').requestSubmit();
  });
  $('ListFile').addEventListener('change', () => {
    const files = [...$('ListFile').files];
    // Emptied, so that choosing the same file again is a change too.
    $('ListFile').value = '';
    startLists(files);
  });
  $('ListColumnGo').addEventListener('click', () => {
    if (!$('ListColumn').value) return $('ListColumn').focus();
    list.column = {number: Number($('ListColumn').value)};
    workOutNext();
  });
  $('ListCancel').addEventListener('click', cancelList);
  for (const id of ['ListDecimal', 'ListThousands', 'ListHeaderRow'])
    $(id).addEventListener('change', listOptionsChanged);
  acceptDrops();
  const askedAmount = followAddress();

  page.calculator.then((calculator) => {
    amount.maxLength = calculator.steuer.MAX_AMOUNT_BYTES;
    // From here on a press calculates at once; tests and the benchmark wait for it.
    document.documentElement.setAttribute('data-ready', '');
    performance.mark('steuer-ready');
    if (askedAmount !== null) {
      amount.value = askedAmount;
      page.pristine = false;
      $('Form1').requestSubmit();
    }
    setTimeout(() => {
      page.separator(calculator);
      checkListOptions();
    });
  }, (error) => {
    const why = location.protocol === 'file:' ? 'Die Seite ist als Datei geöffnet; sie muss über einen Webserver ' +
                                                'geöffnet werden.'
      : typeof WebAssembly !== 'object' ? 'Dieser Browser führt kein WebAssembly aus.'
        : `Das Rechenmodul ließ sich nicht laden (${error && error.message || error}).`;
    problem(`${why} Darum rechnet die Seite nicht.`);
  });

  // After the page has loaded, so that the worker's fetching of the site
  // does not delay the first calculation.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      watchForUpdates().catch(() => {
        // Without the worker the page still works, only not offline.
      });
    });
  }
})();
