# SPDX-License-Identifier: MIT
"""Debian's Chromium, headless, driven by Selenium through chromium-driver,
and a local server of a folder: what the browser tests and the web
benchmark share."""
import functools
import http.server
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

BINARY = '/usr/bin/chromium'
# Headless as root in a container; nothing that reaches out on its own.
FLAGS = ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--disable-default-apps')


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    hold = None  # a function of the path that returns once the file may be sent

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.hold:
            self.hold(self.path)
        super().do_GET()


class Server:
    """A folder on 127.0.0.1, on a free port; stop() is the network going off.
    `hold(path)`, if given, is called before each file is sent, and may wait."""

    def __init__(self, folder, hold=None):
        handler = functools.partial(type('Handler', (QuietHandler,), {'hold': staticmethod(hold)}),
                                    directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.origin = f'http://127.0.0.1:{self.httpd.server_address[1]}'
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        if self.httpd.fileno() < 0:
            return  # stopped already
        self.httpd.shutdown()
        self.httpd.server_close()


def start(language='de-DE', logs=False, flags=()):
    """A browser with a fresh profile, whose language is `language`."""
    options = webdriver.ChromeOptions()
    options.binary_location = BINARY
    for argument in FLAGS + tuple(flags) + ('--window-size=1280,900', f'--lang={language}',
                                            f'--user-data-dir={tempfile.mkdtemp(prefix="steuer-chromium-")}'):
        options.add_argument(argument)
    options.add_experimental_option('prefs', {'intl.accept_languages': language})
    if logs:
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


if __name__ == '__main__':
    print(' '.join(FLAGS))
