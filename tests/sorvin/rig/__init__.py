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
        peers = peer.start_all(authority, stranger=pki.authority(folder, "stranger"))
        environment = {
            **os.environ,
            **token.create(folder, authority),
            **{f"PORT_{kind}": str(server.port) for kind, server in peers.items()},
            "SSL_CERT_FILE": str(authority.certificate_file),
        }
        try:
            yield types.SimpleNamespace(folder=folder, authority=authority, peers=peers, environment=environment)
        finally:
            for server in peers.values():
                server.stop()
