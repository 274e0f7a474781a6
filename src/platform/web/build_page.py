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
      served site has (the manifest, the service worker). The audio worklet's module, beside
      the page in the site (tone-worklet.js), becomes a data: URL (a browser loads a worklet
      module from the disk only so).
"""
import base64
import os
import re
import sys

MARKER = '/* page modules */'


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


def page(template, out, script):
    html = read(template)
    if html.count(MARKER) != 1:
        raise SystemExit(f'{template} must hold the marker {MARKER} once')
    write(out, html.replace(MARKER, inline_script(read(script).rstrip())))


def single(page_html, program, wasm, out):
    html = read(page_html)
    glue = inline_script(read(program))
    with open(wasm, 'rb') as f:
        encoded = base64.b64encode(f.read()).decode('ascii')
    served_only = re.compile(r'\s*<link rel="(manifest|apple-touch-icon)"[^>]*>')
    html = served_only.sub('', html)
    tag = '<script src="grote-jorp.js"></script>'
    if html.count(tag) != 1:
        raise SystemExit(f'{page_html} must load the program with {tag}')
    inlined = ('<script>window.jorpInlineProgram = "' + encoded + '";</script>\n'
               '<script>' + glue + '</script>')
    write(out, inline_worklet(html.replace(tag, inlined), os.path.dirname(page_html)))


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
                   if name != 'sw.js' and os.path.isfile(os.path.join(folder, name)))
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


def main(argv):
    if len(argv) == 5 and argv[1] == 'page':
        page(*argv[2:])
    elif len(argv) == 4 and argv[1] == 'offline':
        offline(argv[2], argv[3])
    elif len(argv) == 6 and argv[1] == 'single':
        single(*argv[2:])
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
