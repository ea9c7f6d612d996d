"""The Debian packages the shipped programs need at run time: those of the
libraries each program links (its NEEDED entries, found as the loader finds
them, their owners asked of dpkg), and the few needs no linker sees.

One list for everything that names it: the floppy set's README.TXT is written
with it, the README shows it (a test compares), and the Debian package's
dependencies must hold each of its programs' packages (a test checks).

  runtime_packages.py PROGRAM...    prints the list, one line
"""

import os
import subprocess
import sys
from pathlib import Path

# Needs that no program links: the installer asks for the font "Arial", which
# fontconfig maps to Liberation Sans; the read-me item opens through xdg-open;
# quelin --tz reads the zones of tzdata; on a Wayland desktop without X11 the
# windows open through Qt's Wayland plugin, which Qt loads by itself; the
# eclipse maps of quelin-map read GSHHG's coastlines from gmt-gshhg-low.
UNLINKED_NEEDS = ["fonts-liberation2", "tzdata", "xdg-utils", "qt6-wayland", "gmt-gshhg-low"]


class RuntimePackagesError(Exception):
    pass


def output_of(command: list[str]) -> str:
    try:
        return subprocess.run(command, check=True, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL).stdout
    except FileNotFoundError as error:
        raise RuntimePackagesError(f"cannot run {command[0]}: {error}") from error
    except subprocess.CalledProcessError as error:
        raise RuntimePackagesError(f"{' '.join(command)} failed ({error.returncode}): "
                                   f"{error.stderr.strip()}") from error


def resolved_libraries(program: Path) -> dict[str, str]:
    """Every library the loader would load for the program, by soname: its path."""
    resolved = {}
    for line in output_of(["ldd", str(program)]).splitlines():
        parts = line.split()
        if "=>" in parts and len(parts) > parts.index("=>") + 1:
            resolved[parts[0]] = parts[parts.index("=>") + 1]
    return resolved


def linked_libraries(program: Path) -> list[str]:
    """The paths of the libraries the program names itself (its NEEDED entries)."""
    needed = [line.split("[", 1)[1].split("]", 1)[0]
              for line in output_of(["readelf", "-d", str(program)]).splitlines()
              if "(NEEDED)" in line]
    resolved = resolved_libraries(program)
    paths = []
    for soname in needed:
        path = resolved.get(soname, "")
        if not path.startswith("/"):
            raise RuntimePackagesError(f"{program.name} needs {soname}, which is not installed here")
        paths.append(path)
    return paths


def dpkg_names(path: str) -> list[str]:
    """The names under which dpkg may know one file (merged /usr or not)."""
    names = {path, os.path.realpath(path)}
    for name in list(names):
        if name.startswith("/usr/lib/"):
            names.add(name[len("/usr"):])
        elif name.startswith("/lib/"):
            names.add("/usr" + name)
    return sorted(names)


def owners(paths: list[str]) -> dict[str, str]:
    """Each path's Debian package; a path no package owns is left out."""
    candidates = {name: path for path in paths for name in dpkg_names(path)}
    if not candidates:
        return {}
    # dpkg-query fails for the names it does not know; the ones it knows are still printed.
    answer = subprocess.run(["dpkg-query", "-S", *sorted(candidates)], capture_output=True,
                            text=True)
    owned = {}
    for line in answer.stdout.splitlines():
        if ": /" not in line:
            continue
        packages, name = line.split(": /", 1)
        path = candidates.get("/" + name.strip())
        if path:
            owned[path] = packages.split(",")[0].strip().split(":")[0]
    return owned


def program_packages(program: Path) -> list[str]:
    """The packages of the libraries one program links."""
    libraries = linked_libraries(program)
    owned = owners(libraries)
    foreign = sorted(set(libraries) - set(owned))
    if foreign:
        raise RuntimePackagesError(f"{program.name} links libraries that come from no Debian "
                                   f"package and would have to be shipped: {', '.join(foreign)}")
    return sorted(set(owned.values()))


def runtime_packages(programs: list[Path]) -> list[str]:
    """The one list: every program's packages and the needs no program links."""
    packages = set(UNLINKED_NEEDS)
    for program in programs:
        packages.update(program_packages(program))
    return sorted(packages)


def install_command(packages: list[str], indent: str = "    ", width: int = 76) -> str:
    """The apt line that installs them, cut into shell lines of at most `width` columns."""
    words = ["sudo", "apt-get", "install", "--no-install-recommends", *packages]
    lines = [indent]
    for word in words:
        if len(lines[-1]) + len(word) + 2 > width and lines[-1].strip():
            lines[-1] += " \\"
            lines.append(indent * 2)
        lines[-1] += ("" if not lines[-1].strip() else " ") + word
    return "\n".join(lines)


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    try:
        print(" ".join(runtime_packages([Path(name) for name in sys.argv[1:]])))
    except RuntimePackagesError as error:
        print(f"runtime_packages: error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
