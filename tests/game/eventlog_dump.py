#!/usr/bin/env python3
"""Reads an event log with a real XML parser and prints its tree, one element a line.

A ".zxml" file is inflated first. Each line: two blanks per depth, the element's
local name, its attributes as name=value in document order, then ": " and the text
of the element when it has any. Exits 1 when the file is not well-formed.
"""
import sys
import xml.etree.ElementTree as ET
import zlib


def dump(element, depth, out):
    name = element.tag.split('}', 1)[-1]
    attrs = ''.join(' %s=%s' % (k, v) for k, v in element.attrib.items())
    text = (element.text or '').strip()
    out.append('  ' * depth + name + attrs + (': ' + text if text else ''))
    for child in element:
        dump(child, depth + 1, out)
        tail = (child.tail or '').strip()
        if tail:
            out.append('  ' * (depth + 1) + '+ ' + tail)


def main():
    data = open(sys.argv[1], 'rb').read()
    if sys.argv[1].endswith('.zxml'):
        data = zlib.decompress(data)
    try:
        root = ET.fromstring(data)
    except ET.ParseError as error:
        print('not well-formed: %s' % error)
        return 1
    out = []
    dump(root, 0, out)
    sys.stdout.write('\n'.join(out) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
