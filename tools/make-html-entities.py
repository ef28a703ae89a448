#!/usr/bin/env python3
# Writes download/html_entities_table.inc, the HTML named character references, from Python's own copy of the list.
# Run from the top folder: tools/make-html-entities.py > download/html_entities_table.inc
import html.entities

def cxx(text):
    return '"' + ''.join('\\x%02x' % b for b in text.encode('utf-8')) + '"'

print('// The HTML named character references, sorted by name: {name, UTF-8}. Made by tools/make-html-entities.py.')
for name in sorted(html.entities.html5):
    print('{"%s", %s},' % (name, cxx(html.entities.html5[name])))
