#!/usr/bin/env python3
"""The AppStream metainfo agrees with the build:
check_metainfo.py METAINFO DESKTOP CHANGELOG VERSION SHOTS

Its newest release is the project's VERSION, as is the Debian changelog CHANGELOG's, on the same
day; it launches the desktop file DESKTOP, whose icon is named after the component; every
screenshot it names is one the build took (in SHOTS), at the size it declares, and every picture
the build took is named."""

import configparser
import email.utils
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from urllib.parse import urlparse

import png


def check_changelog(changelog, version, date, faults):
    with open(changelog, encoding='utf-8') as f:
        text = f.read()
    top = re.match(r'tessaro \(([^)]+)\)', text)
    signed = re.search(r'^ -- .+?  (.+)$', text, re.MULTILINE)
    if not top or top.group(1) != version:
        faults.append(f'the changelog starts with {top and top.group(1)}, the project is at {version}')
    day = signed and email.utils.parsedate_to_datetime(signed.group(1)).date().isoformat()
    if day != date:
        faults.append(f'the changelog\'s release is of {day}, the metainfo\'s of {date}')


def main(metainfo, desktop, changelog, version, shots):
    faults = []
    component = ElementTree.parse(metainfo).getroot()
    app_id = component.findtext('id')

    releases = component.findall('releases/release')
    newest = releases[0].get('version') if releases else None
    if newest != version:
        faults.append(f'the newest release is {newest}, the project is at {version}')
    check_changelog(changelog, version, releases[0].get('date') if releases else None, faults)

    launchable = component.findtext("launchable[@type='desktop-id']")
    if launchable != os.path.basename(desktop):
        faults.append(f'it launches {launchable}, the desktop file is {os.path.basename(desktop)}')
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop, encoding='utf-8')
    icon = entry.get('Desktop Entry', 'Icon', fallback=None)
    if icon != app_id:
        faults.append(f'the desktop file shows the icon {icon}, not {app_id}')

    named = set()
    for image in component.findall('screenshots/screenshot/image'):
        name = os.path.basename(urlparse(image.text.strip()).path)
        named.add(name)
        path = os.path.join(shots, name)
        if not os.path.isfile(path):
            faults.append(f'{name} is not among the pictures the build took')
            continue
        picture = png.read(path)
        declared = (int(image.get('width', 0)), int(image.get('height', 0)))
        if (picture.width, picture.height) != declared:
            faults.append(f'{name} is {picture.width}x{picture.height}, the metainfo says '
                          f'{declared[0]}x{declared[1]}')
    taken = {f for f in os.listdir(shots) if f.endswith('.png')}
    for name in sorted(taken - named):
        faults.append(f'the build took {name}, which the metainfo does not name')
    if not named:
        faults.append('the metainfo names no screenshot')

    for fault in faults:
        print(f'FAULT: {fault}')
    print(f'{len(named)} screenshots, release {newest}, launches {launchable}')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
