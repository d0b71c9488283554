#!/usr/bin/env python3
"""`cmake --install` lays out a game that runs from anywhere: check_install.py BUILD APP_ID

Installs the build BUILD into a scratch prefix, checks its files, validates its desktop file and
its AppStream data as a desktop would find them (desktop-file-validate, appstreamcli validate-tree),
runs one headless frame of the installed program from outside the build tree, again after moving
the whole installation elsewhere, and checks that the program alone, with no content anywhere,
says where it looked."""

import os
import shutil
import sys
import tempfile

from installed_game import check_files, report, run, run_one_frame


def main(build, app_id):
    faults = []
    with tempfile.TemporaryDirectory(prefix='tessaro-install-') as work:
        root = os.path.join(work, 'root')
        prefix = os.path.join(root, 'usr')
        result = run(['cmake', '--install', build, '--prefix', prefix])
        if result.returncode != 0:
            return report([f'cmake --install failed:\n{result.stdout}'])
        check_files(prefix, app_id, faults)

        desktop = os.path.join(prefix, 'share', 'applications', f'{app_id}.desktop')
        result = run(['desktop-file-validate', desktop])
        if result.returncode != 0 or result.stdout.strip():
            faults.append(f'desktop-file-validate: {result.stdout}')
        # The metainfo, its desktop file and its icon, as an installed tree.
        result = run(['appstreamcli', 'validate-tree', '--no-net', root])
        print(result.stdout.strip())
        if result.returncode != 0:
            faults.append('appstreamcli validate-tree failed')

        run_one_frame(os.path.join(prefix, 'bin', 'tessaro'), work, faults)
        moved = os.path.join(work, 'elsewhere', 'opt', 'tessaro')
        os.makedirs(os.path.dirname(moved))
        shutil.move(prefix, moved)
        run_one_frame(os.path.join(moved, 'bin', 'tessaro'), work, faults)

        alone = os.path.join(work, 'alone', 'bin')
        os.makedirs(alone)
        shutil.copy2(os.path.join(moved, 'bin', 'tessaro'), alone)
        result = run([os.path.join(alone, 'tessaro'), '--headless', '--frames', '1'], cwd=work)
        looked = [os.path.join(alone, 'content'),
                  os.path.join(work, 'alone', 'share', 'tessaro', 'content')]
        if result.returncode != 2 or not all(place in result.stdout for place in looked):
            faults.append('the program without its content should end with exit code 2 and '
                          f'name {looked[0]} and {looked[1]}; it said ({result.returncode}):\n'
                          f'{result.stdout}')
    return report(faults)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
