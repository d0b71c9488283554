#!/usr/bin/env python3
"""`make package`'s Debian package installs, runs and uninstalls cleanly:
check_package.py BUILD APP_ID VERSION --static LIBS --shared LIBS

Makes the package of the build BUILD with CPack into a scratch folder, checks its fields, that it
has no maintainer scripts, that every library the program loads is a package it depends on, and
that the libraries named by --static are linked in (LIBS: comma-separated, as in sqlite3,nettle)
and those named by --shared are not. apt-get --simulate resolves it against this machine's
packages. Then dpkg installs it into an empty scratch root (dpkg --root), the installed program
runs one headless frame from outside the build tree, and dpkg purges it again, leaving nothing
behind but its own database. It prints what it cannot check."""

import argparse
import glob
import os
import re
import sys
import tempfile

from installed_game import check_files, report, run, run_one_frame

NOT_CHECKED = (
    'a real install under /usr with apt fetching the dependencies: the scratch root holds no '
    'other package, so dpkg is told to ignore dependencies there, the program ran on this '
    "machine's libraries, and apt-get only simulated the install against this machine's packages",
    "the desktop's triggers that a real system runs for the files (hicolor-icon-theme's icon "
    "cache, desktop-file-utils' menu database, the AppStream cache): no package in a scratch root "
    'listens for them',
    'the menu entry and its icon in a running desktop session',
)


def field(deb, name):
    return run(['dpkg-deb', '--field', deb, name]).stdout.strip()


def needed_libraries(program):
    dynamic = run(['readelf', '--dynamic', program]).stdout
    return re.findall(r'\(NEEDED\)\s+Shared library: \[([^\]]+)\]', dynamic)


def packages_of(library):
    """The Debian packages of this machine that ship a file named `library` (a soname): one per
    architecture, say, of which Depends must name one."""
    found = set()
    for line in run(['dpkg', '--search', library]).stdout.splitlines():
        package, _, path = line.partition(': ')
        if os.path.basename(path) == library:
            found.update(name.strip().split(':')[0] for name in package.split(','))
    return found


def check_links(program, depends, static, shared, faults):
    libraries = needed_libraries(program)
    print(f'the program loads {", ".join(libraries)}')
    named = {re.split(r'[ (]', entry.strip())[0] for entry in depends.split(',')}
    for library in libraries:
        packages = packages_of(library)
        if not packages:
            faults.append(f'no package of this machine ships {library}')
        elif not packages & named:
            faults.append(f'the program loads {library} of {", ".join(sorted(packages))}, which '
                          'Depends does not name')
    loads = lambda name: any(lib.startswith(f'lib{name}.so') or lib.startswith(f'lib{name}-')
                             for lib in libraries)
    for name in static:
        if loads(name):
            faults.append(f'lib{name} should be linked into the program, yet it is loaded')
    for name in shared:
        if not loads(name):
            faults.append(f'lib{name} should be loaded as the system\'s shared library')


def scratch_dpkg(root, log, *args):
    # The scratch root's own database; dpkg's log stays out of the machine's /var/log; dpkg finds
    # ldconfig and start-stop-daemon (which it insists on) for a user whose PATH lacks sbin.
    env = dict(os.environ, PATH=os.environ.get('PATH', '') + ':/usr/sbin:/sbin')
    return run(['dpkg', f'--root={root}', f'--log={log}', '--force-not-root', *args], env=env)


def install_run_purge(deb, app_id, work, faults):
    root = os.path.join(work, 'root')
    admin = os.path.join(root, 'var', 'lib', 'dpkg')
    os.makedirs(os.path.join(admin, 'info'))
    os.makedirs(os.path.join(admin, 'updates'))
    open(os.path.join(admin, 'status'), 'w').close()
    log = os.path.join(work, 'dpkg.log')

    result = scratch_dpkg(root, log, '--force-depends', '--install', deb)
    status = scratch_dpkg(root, log, '--status', 'tessaro').stdout
    if result.returncode != 0 or 'Status: install ok installed' not in status:
        faults.append(f'dpkg --install failed:\n{result.stdout}')
        return
    print('installed into the scratch root')
    listed = scratch_dpkg(root, log, '--listfiles', 'tessaro').stdout.split()
    check_files(os.path.join(root, 'usr'), app_id, faults)
    run_one_frame(os.path.join(root, 'usr', 'bin', 'tessaro'), work, faults)

    result = scratch_dpkg(root, log, '--purge', 'tessaro')
    if result.returncode != 0:
        faults.append(f'dpkg --purge failed:\n{result.stdout}')
        return
    print('purged from the scratch root')
    status = scratch_dpkg(root, log, '--status', 'tessaro')
    if status.returncode == 0 and 'not-installed' not in status.stdout:
        faults.append(f'dpkg still knows the package after the purge:\n{status.stdout}')
    left = []
    for folder, folders, files in os.walk(root):
        if os.path.commonpath([folder, admin]) == admin:
            continue
        left += [os.path.join(folder, name) for name in files]
        if not files and not folders and folder != root and not admin.startswith(folder):
            left.append(folder + '/')
    if left:
        faults.append('the purge left ' + ', '.join(sorted(left)))
    still = [name for name in listed if os.path.lexists(os.path.join(root, name.lstrip('/')))
             and not os.path.isdir(os.path.join(root, name.lstrip('/')))]
    if still:
        faults.append('files of the package are still there: ' + ', '.join(still))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('app_id')
    parser.add_argument('version')
    parser.add_argument('--static', default='')
    parser.add_argument('--shared', default='')
    args = parser.parse_args()
    faults = []
    with tempfile.TemporaryDirectory(prefix='tessaro-package-') as work:
        made = run(['cpack', '--config', os.path.join(args.build, 'CPackConfig.cmake'),
                    '-B', os.path.join(work, 'package')])
        debs = glob.glob(os.path.join(work, 'package', '*.deb'))
        if made.returncode != 0 or len(debs) != 1:
            return report([f'cpack made no package:\n{made.stdout}'], NOT_CHECKED)
        deb = debs[0]
        print(f'made {os.path.basename(deb)}')

        expected = {'Package': 'tessaro', 'Version': args.version, 'Section': 'games'}
        for name, value in expected.items():
            if field(deb, name) != value:
                faults.append(f'{name} is "{field(deb, name)}", not "{value}"')
        for name in ('Maintainer', 'Description'):
            if not field(deb, name):
                faults.append(f'the package has no {name}')
        control = run(['dpkg-deb', '--ctrl-tarfile', deb])
        members = run(['tar', '--list', '--file', '-'], input=control.stdout).stdout.split()
        scripts = [m for m in members if os.path.basename(m) in
                   ('preinst', 'postinst', 'prerm', 'postrm', 'config', 'triggers')]
        if scripts:
            faults.append(f'the package has maintainer scripts this check does not run: {scripts}')
        else:
            print('the package has no maintainer scripts')

        depends = field(deb, 'Depends')
        print(f'Depends: {depends}')
        unpacked = os.path.join(work, 'unpacked')
        run(['dpkg-deb', '--extract', deb, unpacked])
        check_links(os.path.join(unpacked, 'usr', 'bin', 'tessaro'), depends,
                    [n for n in args.static.split(',') if n], [n for n in args.shared.split(',') if n],
                    faults)
        simulated = run(['apt-get', 'install', '--simulate', '--no-install-recommends', deb])
        if simulated.returncode != 0 or ' 0 to remove' not in simulated.stdout:
            faults.append(f'apt-get cannot install the package here:\n{simulated.stdout}')
        else:
            print("apt-get --simulate resolves it against this machine's packages")

        install_run_purge(deb, args.app_id, work, faults)
    return report(faults, NOT_CHECKED)


if __name__ == '__main__':
    sys.exit(main())
