#!/usr/bin/env python3
"""Serves the built site as a static web host does, for ./play-web (Python's standard library
only): HTTP/1.1 with keep-alive; each text and WebAssembly file in the encoding the browser
accepts, from the precompressed files the build writes beside it (.br, .gz), when they are not
older than the file; the right types; validators (ETag, Last-Modified) answered with 304 when the
browser's copy is current; "no-cache", so that a new build is seen at once.

  serve_site.py <folder> <port>     (on 127.0.0.1)
"""
import email.utils
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.css': 'text/css; charset=utf-8',
    '.svg': 'image/svg+xml',
}
COMPRESSIBLE = {'.html', '.js', '.wasm', '.webmanifest', '.json', '.css', '.svg'}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings an Accept-Encoding header allows ("br;q=0" refuses one)."""
    allowed = set()
    for part in (header or '').split(','):
        name, _, parameters = part.strip().partition(';')
        q = parameters.strip()
        if name and not (q.startswith('q=') and float(q[2:] or 0) == 0):
            allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    folder = '.'

    def log_message(self, format, *args):
        pass

    def do_HEAD(self):
        self.answer(with_body=False)

    def do_GET(self):
        self.answer(with_body=True)

    def send(self, status, headers, body, with_body):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        if status != 304:  # a 304's length would be the whole file's; it has no body
            self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def answer(self, with_body):
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if name.endswith('/'):
            name += 'index.html'
        root = os.path.realpath(self.folder)
        path = os.path.realpath(os.path.join(root, name.lstrip('/')))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            self.send(404, {'Content-Type': 'text/plain; charset=utf-8'}, b'Not found\n', with_body)
            return
        extension = os.path.splitext(path)[1]
        headers = {'Content-Type': TYPES.get(extension, 'application/octet-stream'), 'Cache-Control': 'no-cache'}
        served = path
        if extension in COMPRESSIBLE:
            headers['Vary'] = 'Accept-Encoding'
            allowed = accepted(self.headers.get('Accept-Encoding'))
            for encoding, suffix in ENCODINGS:
                candidate = path + suffix
                if encoding in allowed and os.path.isfile(candidate) and \
                        os.path.getmtime(candidate) >= os.path.getmtime(path):
                    served = candidate
                    headers['Content-Encoding'] = encoding
                    break
        with open(served, 'rb') as f:
            body = f.read()
        modified = os.path.getmtime(path)
        headers['ETag'] = '"' + hashlib.sha256(body).hexdigest()[:24] + '"'
        headers['Last-Modified'] = email.utils.formatdate(modified, usegmt=True)
        match = self.headers.get('If-None-Match')
        since = self.headers.get('If-Modified-Since')
        if match is not None:
            fresh = headers['ETag'] in [tag.strip().removeprefix('W/') for tag in match.split(',')]
        elif since is not None:
            try:
                fresh = email.utils.parsedate_to_datetime(since).timestamp() >= int(modified)
            except (TypeError, ValueError):
                fresh = False
        else:
            fresh = False
        if fresh:
            self.send(304, headers, b'', with_body=False)
            return
        self.send(200, headers, body, with_body)


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    Handler.folder = argv[1]
    server = http.server.ThreadingHTTPServer(('127.0.0.1', int(argv[2])), Handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main(sys.argv)
