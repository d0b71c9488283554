"""What the installation and the package checks share: the files an installed game must have, and
one headless frame of the installed program, run far from the build tree."""

import os
import subprocess

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def expected_files(app_id):
    """The files of an installation, relative to its prefix, and a few words each must hold."""
    files = {
        'bin/tessaro': None,
        'share/tessaro/content/pieces.txt': None,
        'share/tessaro/content/themes.json': None,
        'share/tessaro/content/fonts/DejaVuSans.ttf': None,
        'share/tessaro/content/fonts/DejaVuSans-Bold.ttf': None,
        'share/tessaro/content/fonts/LICENSE': 'Bitstream Vera',
        f'share/applications/{app_id}.desktop': f'Icon={app_id}',
        f'share/metainfo/{app_id}.metainfo.xml': 'GPL-3.0-or-later',
        f'share/icons/hicolor/scalable/apps/{app_id}.svg': '<svg',
        'share/doc/tessaro/LICENSE': 'GNU GENERAL PUBLIC LICENSE',
        'share/doc/tessaro/copyright': 'License: GPL-3+',
        'share/doc/tessaro/changelog.gz': None,
    }
    for side in ICON_SIZES:
        files[f'share/icons/hicolor/{side}x{side}/apps/{app_id}.png'] = None
    return files


def check_files(prefix, app_id, faults):
    for name, words in expected_files(app_id).items():
        path = os.path.join(prefix, name)
        if not os.path.isfile(path):
            faults.append(f'{path} is missing')
        elif words is not None:
            with open(path, encoding='utf-8', errors='replace') as f:
                if words not in f.read():
                    faults.append(f'{path} does not say "{words}"')
    program = os.path.join(prefix, 'bin', 'tessaro')
    if os.path.isfile(program) and not os.access(program, os.X_OK):
        faults.append(f'{program} is not executable')


def run(command, **kwargs):
    """Runs a program from its argument vector, never through a shell; its output is kept."""
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          **kwargs)


def run_one_frame(program, work, faults):
    """`tessaro --headless --frames 1` from `work`, outside the build tree, with a data folder
    of its own there; the content and fonts must come from the installation."""
    data = os.path.join(work, 'data-' + str(len(os.listdir(work))))
    result = run([program, '--headless', '--frames', '1', '--data-dir', data], cwd=work)
    print(f'{program} --headless --frames 1: exit code {result.returncode}')
    if result.returncode != 0:
        faults.append(f'{program} failed ({result.returncode}):\n{result.stdout}')
    elif not os.path.isfile(os.path.join(data, 'settings.db')):
        faults.append(f'{program} ran but saved no game in {data}')
    elif any(line.startswith('art: ') for line in result.stdout.splitlines()):
        faults.append(f'{program} could not paint its art (fonts?):\n{result.stdout}')


def report(faults, not_checked=()):
    for line in not_checked:
        print(f'not checked: {line}')
    for fault in faults:
        print(f'FAULT: {fault}')
    return 1 if faults else 0
