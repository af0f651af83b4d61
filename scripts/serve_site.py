#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Serves the built site on this computer only, with the cache headers it
wants: files named after their content (app.<digest>.js ...) may be kept for
good, and everything else is asked for again on each visit, so that a new
build's page is seen at once.

Usage: serve_site.py SITE_FOLDER [PORT]
"""
import functools
import http.server
import re
import sys

BY_CONTENT = re.compile(r'\.[0-9a-f]{12}\.(js|css|wasm)$')


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json'}

    def end_headers(self):
        immutable = BY_CONTENT.search(self.path.split('?')[0])
        self.send_header('Cache-Control', 'public, max-age=31536000, immutable' if immutable else 'no-cache')
        super().end_headers()


def main():
    folder, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        print(f'The calculator: http://127.0.0.1:{port}/ (Ctrl+C ends)', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
