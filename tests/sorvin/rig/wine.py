"""A Wine prefix of its own, with Sorvin.dll registered in it."""

import contextlib
import subprocess
import tempfile


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class Wine:
    def __init__(self, environment):
        self.environment = environment

    def run(self, *command):
        """The command's output, with plain line ends. Fails when the command does."""
        # Not a pipe: Wine's background processes would inherit it and keep it open.
        with tempfile.TemporaryFile("w+", errors="replace") as output:
            status = subprocess.run(["wine", *map(str, command)], env=self.environment, timeout=240,
                                    stdin=subprocess.DEVNULL, stdout=output, stderr=output).returncode
            output.seek(0)
            text = output.read()
        if status != 0:
            raise RuntimeError(f"{command} ended with status {status}:\n{text}")
        return text


@contextlib.contextmanager
def prefix(rig, library):
    folder = rig.folder / "wine"
    folder.mkdir()
    environment = {**rig.environment, "WINEPREFIX": str(folder), "WINEDEBUG": "-all", "DISPLAY": "",
                   "LC_ALL": "C.UTF-8", "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe="}
    wine = Wine(environment)
    try:
        # The null driver gives real windows and messages without a display. It takes a restart to load it.
        wine.run("reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Graphics", "/d", "null", "/f")
        stop(environment)
        wine.run("regsvr32", "/s", windows_path(library))
        yield wine
    finally:
        stop(environment)


def stop(environment):
    """Ends the processes of this prefix, and no others."""
    subprocess.run(["wineserver", "--kill"], env=environment)
    subprocess.run(["wineserver", "--wait"], env=environment)
