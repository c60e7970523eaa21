"""A SoftHSM token whose keys cannot be read out."""

import os
import subprocess

from . import pki

PIN = "štipaljka7"

# In the order in which the client lists them; the authority's own certificate comes after these.
HOLDERS = [
    ("signer", pki.rsa_key, ["digital_signature", "content_commitment", "key_encipherment"]),
    ("clerk", pki.rsa_key, ["digital_signature", "key_encipherment"]),
    ("curve", pki.ec_key, ["digital_signature"]),
    ("unrestricted", pki.ec_key, []),
]


def create(folder, authority):
    """Returns the environment variables that lead to the token."""
    (folder / "tokens").mkdir()
    configuration = folder / "softhsm2.conf"
    configuration.write_text(f"directories.tokendir = {folder / 'tokens'}\nlog.level = ERROR\n")
    variables = {"SOFTHSM2_CONF": str(configuration)}

    def run(*command):
        return subprocess.run(command, env={**os.environ, **variables}, check=True, text=True,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout

    def tool(*arguments):
        return run("pkcs11-tool", "--module", os.environ["SOFTHSM_MODULE"], "--pin", PIN, *arguments)

    run("softhsm2-util", "--init-token", "--free", "--label", "customs", "--pin", PIN, "--so-pin", "officer")
    tool("--write-object", authority.certificate_file, "--type", "cert", "--id", "00")
    for number, (name, make_key, usages) in enumerate(HOLDERS, 1):
        holder = authority.issue(name, make_key(), usages)
        run("softhsm2-util", "--import", holder.key_file, "--token", "customs", "--pin", PIN,
            "--label", name, "--id", f"{number:02}")
        tool("--write-object", holder.certificate_file, "--type", "cert", "--id", f"{number:02}")
        holder.key_file.unlink()

    keys = tool("--list-objects", "--type", "privkey")
    assert keys.count("sensitive") == len(HOLDERS) and "extractable" not in keys, keys
    return variables
