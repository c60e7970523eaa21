"""Runs a command inside the rig. Usage: python3 -m rig COMMAND [ARGUMENT...]"""

import subprocess
import sys

from . import running

with running() as rig:
    sys.exit(subprocess.run(sys.argv[1:], env=rig.environment).returncode)
