#!/usr/bin/env python3
"""Makes the page's HTML from its template and its script modules (the build runs it):

  build_page.py page <template> <out.html> <page.js>
      the served page: the page's script (its modules bundled by esbuild into one classic
      script) inside the page, in place of the template's marker; the program's script and
      WebAssembly stay files beside it.
  build_page.py offline <service_worker.js> <site folder>
      the service worker, sw.js in the site: it keeps every other file of the site, in a cache
      named after their digest (a new build, a new cache), and checks each file it keeps
      against the file's own SHA-256, written beside its name.
  build_page.py single <page.html> <grote-jorp.js> <grote-jorp.wasm> <out.html>
      the whole game in one file that plays from the disk (file://): the served page with the
      program's script inlined and its WebAssembly inlined as base64, without what only a
      served site has (the manifest, the service worker, the WebAssembly's preload). The
      program comes last in the page, after the page's script, its WebAssembly gzipped as
      base64 data in parts, which the page unzips from its first frame on and compiles as
      they are parsed. The audio worklet's module, beside the page in
      the site (tone-worklet.js), becomes a data: URL (a browser loads a worklet module from
      the disk only so).
  build_page.py compress <site folder>
      beside each text and WebAssembly file of the site, its brotli (.br) and gzip (.gz)
      forms, for hosts that serve files precompressed (the others compress themselves).
"""
import base64
import gzip
import os
import re
import sys

MARKER = '/* page modules */'
PROGRAM_MARKER = '<!-- inline program -->'
GLUE_TAG = '<script src="grote-jorp.js" defer></script>'
# The single file's WebAssembly in this many parts: enough for the compiler to start early, few
# enough that handing them over costs nothing.
PROGRAM_PARTS = 8
PRECOMPRESSED = ('.br', '.gz')
COMPRESSIBLE = ('.html', '.js', '.wasm', '.webmanifest', '.json', '.css', '.svg', '.txt')


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def write(path, text):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def inline_script(text):
    # Nothing in a script inlined into the page may end the script element early.
    if re.search(r'</script', text, re.IGNORECASE):
        raise SystemExit('a script holds "</script", which cannot be inlined')
    return text


def replace_once(html, old, new, what):
    if html.count(old) != 1:
        raise SystemExit(f'{what} must hold {old} once')
    return html.replace(old, new)


def page(template, out, script):
    html = read(template)
    html = replace_once(html, MARKER, inline_script(read(script).rstrip()), template)
    # The marker for the single file's program stays out of the served page.
    html = replace_once(html, PROGRAM_MARKER + '\n', '', template)
    write(out, html)


def single(page_html, program, wasm, out):
    html = read(page_html)
    glue = inline_script(read(program))
    with open(wasm, 'rb') as f:
        # Gzipped (the page unzips it as it streams into the compiler): less text to parse.
        encoded = base64.b64encode(gzip.compress(f.read(), 9, mtime=0)).decode('ascii')
    served_only = re.compile(r'\s*<link rel="(manifest|apple-touch-icon|preload)"[^>]*>')
    html = served_only.sub('', html)
    html = replace_once(html, GLUE_TAG + '\n', '', page_html)
    # After the page's script, at the very end: the page and its title card are parsed and
    # painted before the parser reaches the program, whose WebAssembly is data (not a script to
    # compile) in parts, each followed by a script that hands it to the page's script as soon as
    # the parser has passed it, so that it is compiled while the parser reads the rest; a small
    # script before the page's says how many parts there are.
    end = html.rindex('\n<script>') + 1
    part = -(-len(encoded) // (4 * PROGRAM_PARTS)) * 4  # whole groups of 4: each part decodes alone
    parts = [encoded[at:at + part] for at in range(0, len(encoded), part)]
    named = '<script>window.jorpInlineProgram = %d;</script>\n' % len(parts)
    inlined = ''.join('<script id="jorp-program-%d" type="application/octet-stream">%s</script>\n'
                      '<script>jorpProgramPart(%d);</script>\n' % (i, text, i)
                      for i, text in enumerate(parts))
    inlined += '<script>' + glue + '</script>\n'
    after = html.index('</script>', end) + len('</script>\n')
    html = html[:end] + named + html[end:after] + inlined + html[after:]
    write(out, inline_worklet(html, os.path.dirname(page_html)))


WORKLET = 'tone-worklet.js'


def inline_worklet(html, site):
    with open(os.path.join(site, WORKLET), 'rb') as f:
        url = 'data:text/javascript;base64,' + base64.b64encode(f.read()).decode('ascii')
    if html.count('</head>') != 1:
        raise SystemExit('the page must have one </head> for the worklet module')
    return html.replace('</head>', '<script>window.jorpInlineWorklet = "' + url + '";</script>\n</head>')


def offline(template, folder):
    import hashlib
    import json
    import os
    names = sorted(name for name in os.listdir(folder)
                   if name != 'sw.js' and not name.endswith(PRECOMPRESSED)
                   and os.path.isfile(os.path.join(folder, name)))
    build = hashlib.sha256()
    files = []
    for name in names:
        with open(os.path.join(folder, name), 'rb') as f:
            content = f.read()
        build.update(name.encode('utf-8') + b'\0' + content)
        files.append({'url': './' if name == 'index.html' else name,
                      'sha256': hashlib.sha256(content).hexdigest()})
    worker = read(template)
    worker = worker.replace("'@VERSION@'", json.dumps(build.hexdigest()[:16]))
    worker = worker.replace('@FILES@', json.dumps(files, indent=1))
    write(os.path.join(folder, 'sw.js'), worker)


def compress(folder):
    import subprocess
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not name.endswith(COMPRESSIBLE) or not os.path.isfile(path):
            continue
        with open(path, 'rb') as f:
            content = f.read()
        # No name or time inside: the same build, the same bytes. Each written after its file
        # (a server takes a compressed file older than its own as stale).
        with open(path + '.gz', 'wb') as f:
            f.write(gzip.compress(content, compresslevel=9, mtime=0))
        subprocess.run(['brotli', '--best', '--force', '--no-copy-stat', '--output=' + path + '.br', path], check=True)


def main(argv):
    if len(argv) == 5 and argv[1] == 'page':
        page(*argv[2:])
    elif len(argv) == 4 and argv[1] == 'offline':
        offline(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == 'compress':
        compress(argv[2])
    elif len(argv) == 6 and argv[1] == 'single':
        single(*argv[2:])
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
