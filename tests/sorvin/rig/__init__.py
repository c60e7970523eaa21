"""What the customs client needs around it: certificates, a token, servers and Wine, all in a temporary folder."""

import contextlib
import os
import pathlib
import tempfile
import types

from . import peer, pki, token


@contextlib.contextmanager
def running():
    """Yields the rig. Its `environment` is for the client's process, and names the token and the peers' ports."""
    with tempfile.TemporaryDirectory(prefix="sorvin-") as name:
        folder = pathlib.Path(name)
        authority = pki.authority(folder, "authority")
        # Roots that are trusted, and still must not pass: one out of force, one that may not sign certificates.
        lapsed = pki.authority(folder, "lapsed", days_left=-1)
        unsigning = pki.authority(folder, "unsigning", usages=["digital_signature"])
        trusted = folder / "trusted.pem"
        trusted.write_bytes(b"".join(root.certificate_file.read_bytes() for root in (authority, lapsed, unsigning)))
        peers = peer.start_all(authority, stranger=pki.authority(folder, "stranger"),
                               trusted_roots={"lapsed": lapsed, "unsigning": unsigning})
        environment = {
            **os.environ,
            **token.create(folder, authority),
            **{f"PORT_{kind}": str(server.port) for kind, server in peers.items()},
            "SSL_CERT_FILE": str(trusted),
        }
        try:
            yield types.SimpleNamespace(folder=folder, authority=authority, peers=peers, environment=environment)
        finally:
            for server in peers.values():
                server.stop()
