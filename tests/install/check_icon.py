#!/usr/bin/env python3
"""The icon the build painted: check_icon.py THEME NAME SIZE...

THEME is the build's hicolor folder. Every size is there at its size, shows the icon's four cells
(blue, red and yellow blocks and a dim empty cell) on a tile with see-through corners, and the
scalable icon, drawn by another renderer (rsvg-convert) at the largest size, is the same picture
as the one our Pixmap painted."""

import os
import subprocess
import sys
import tempfile

import png

# The quadrants' centres, as shares of the side, and what each must show.
CELLS = {
    'blue block': ((0.31, 0.31), lambda r, g, b: b > 180 and b > r + 60 and b > g),
    'empty cell': ((0.69, 0.31), lambda r, g, b: max(r, g, b) < 150),
    'red block': ((0.31, 0.69), lambda r, g, b: r > g + 60 and r > b + 60),
    'yellow block': ((0.69, 0.69), lambda r, g, b: r > b + 60 and g > b + 60),
}
# A renderer's anti-aliasing differs from ours by a little along the edges; a wrong shape, shade,
# colour or outline differs over whole areas.
MEAN_LIMIT = 1.0    # mean difference of a premultiplied channel, in 1/255
FAR_SHARE_LIMIT = 0.005  # share of pixels that differ by more than FAR
FAR = 8


def premultiplied(pixel):
    r, g, b, a = pixel
    return (r * a / 255, g * a / 255, b * a / 255, a)


def check_picture(path, side, faults):
    picture = png.read(path)
    if (picture.width, picture.height) != (side, side):
        faults.append(f'{path} is {picture.width}x{picture.height}, not {side}x{side}')
        return
    for x, y in ((0, 0), (side - 1, 0), (0, side - 1), (side - 1, side - 1)):
        if picture.pixel(x, y)[3] != 0:
            faults.append(f'{path}: the corner ({x}, {y}) is not transparent')
    for name, ((fx, fy), shows) in CELLS.items():
        r, g, b, a = picture.pixel(int(fx * side), int(fy * side))
        if a != 255 or not shows(r, g, b):
            faults.append(f'{path}: the {name} is ({r}, {g}, {b}, {a})')


def compare(ours, theirs, faults):
    total, far = 0.0, 0
    count = ours.width * ours.height
    for i in range(count):
        a = premultiplied(ours.rgba[4 * i:4 * i + 4])
        b = premultiplied(theirs.rgba[4 * i:4 * i + 4])
        d = max(abs(x - y) for x, y in zip(a, b))
        total += d
        far += d > FAR
    mean, share = total / count, far / count
    print(f'scalable against painted: mean difference {mean:.3f}/255, '
          f'{100 * share:.3f}% of the pixels more than {FAR}/255 apart')
    if mean > MEAN_LIMIT or share > FAR_SHARE_LIMIT:
        faults.append(f'the scalable icon is not the painted picture (mean {mean:.3f}, '
                      f'{100 * share:.3f}% far)')


def main(theme, name, sides):
    faults = []
    for side in sides:
        check_picture(os.path.join(theme, f'{side}x{side}', 'apps', f'{name}.png'), side, faults)
    largest = max(sides)
    svg = os.path.join(theme, 'scalable', 'apps', f'{name}.svg')
    with tempfile.TemporaryDirectory() as work:
        drawn = os.path.join(work, 'svg.png')
        subprocess.run(['rsvg-convert', '-w', str(largest), '-h', str(largest), '-o', drawn, svg],
                       check=True)
        painted = png.read(os.path.join(theme, f'{largest}x{largest}', 'apps', f'{name}.png'))
        compare(painted, png.read(drawn), faults)
    for fault in faults:
        print(f'FAULT: {fault}')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]))
