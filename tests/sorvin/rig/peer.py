"""Stand-ins for the customs service, on loopback.

The client's head has blanks inside header names ("cache -Control"), which the service accepts and a strict
server such as nginx answers with 400. So a peer reads the head itself and only splits it into lines.
"""

import dataclasses
import socketserver
import ssl
import threading

ALL_BYTES = bytes(range(256))


@dataclasses.dataclass
class Request:
    head: list
    body: bytes
    holder: str
    version: str


def response(body, status="200 OK"):
    return f"HTTP/1.1 {status}\r\nContent-Length: {len(body)}\r\n\r\n".encode() + body


def chunked(*chunks):
    body = b"".join(b"%x\r\n%s\r\n" % (len(chunk), chunk) for chunk in (*chunks, b""))
    return b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + body


class Handler(socketserver.StreamRequestHandler):
    # Hanging up on an unread body resets the connection, which would drop an answer that is still held back.
    disable_nagle_algorithm = True

    def handle(self):
        head = []
        while (line := self.rfile.readline()) not in (b"\r\n", b""):
            head.append(line.decode())
        if not head:
            return
        path = head[0].split()[1]
        if path == "/impatient":
            return self.wfile.write(response(b"too large", "413 Content Too Large"))
        length = next(int(line.split(":")[1]) for line in head if line.startswith("Content-Length:"))
        body = self.rfile.read(length)
        if path == "/ask-once":
            self.ask_for_certificate()
        elif path == "/ask-twice":
            return self.ask_twice()
        request = Request(head, body, self.holder(), self.request.version() if self.server.context else "plain")
        self.wfile.write(self.server.answers[path](request))
        if path != "/cut":
            # Like the service, keep the connection: the client must find the end of the response by itself.
            self.rfile.read()

    def holder(self):
        certificate = self.server.context and self.request.getpeercert()
        return certificate["subject"][0][0][1] if certificate else "nobody"

    def ask_for_certificate(self, until=lambda holder: holder != "nobody"):
        self.request.verify_client_post_handshake()
        self.request.do_handshake()
        self.request.settimeout(0.01)
        while True:
            try:
                if not self.request.recv(1):
                    raise ConnectionResetError
            except TimeoutError:
                try:
                    if until(self.holder()):
                        break
                except ValueError:
                    pass  # The client's answer has not all arrived.
        self.request.settimeout(None)

    def ask_twice(self):
        self.ask_for_certificate()
        first = self.holder()
        self.ask_for_certificate(until=lambda holder: holder != first)
        self.wfile.write(response(f"{first}, then {self.holder()}".encode()))


class Peer(socketserver.ThreadingTCPServer):
    """The path of a request chooses its answer. `requests` keeps those that were sent to /service."""

    daemon_threads = True

    def __init__(self, context):
        super().__init__(("127.0.0.1", 0), Handler)
        self.context, self.port = context, self.server_address[1]
        self.requests, self.connections = [], 0
        self.answers = {
            "/service": self.record,
            "/who": lambda request: response(f"{request.holder} {request.version}".encode()),
            "/ask-once": lambda request: response(request.holder.encode()),
            "/connections": lambda _: response(str(self.connections).encode()),
            "/fault": lambda _: response(b"<Fault/>", "500 Internal Server Error"),
            "/chunked": lambda _: chunked(b"a", b"b" * 100_000, b"c"),
            "/empty": lambda _: response(b""),
            "/bytes": lambda _: response(ALL_BYTES),
            "/cut": lambda _: response(b"the whole story")[:-5],
            "/stall": lambda _: response(b"the whole story")[:-5],
        }
        threading.Thread(target=self.serve_forever, args=(0.02,), daemon=True).start()

    def record(self, request):
        self.requests.append(request)
        return response(f"answer {len(self.requests)}".encode())

    def finish_request(self, connection, address):
        self.connections += 1
        try:
            with self.context.wrap_socket(connection, server_side=True) if self.context else connection as stream:
                Handler(stream, address, self)
        except OSError:
            pass  # Many tests end in a refused handshake or a dropped connection.

    def stop(self):
        self.shutdown()
        self.server_close()


def start_all(authority, stranger, trusted_roots):
    def peer(credential, **settings):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(credential.certificate_file, credential.key_file)
        context.load_verify_locations(authority.certificate_file)
        for name, value in {"verify_mode": ssl.CERT_REQUIRED, **settings}.items():
            setattr(context, name, value)
        return Peer(context)

    service = authority.issue_for_server("service")
    return {
        **{name: peer(root.issue_for_server(f"{name}-service")) for name, root in trusted_roots.items()},
        "trusted": peer(service),
        "tls12": peer(service, maximum_version=ssl.TLSVersion.TLSv1_2),
        "incurious": peer(service, verify_mode=ssl.CERT_NONE),
        "late": peer(service, verify_mode=ssl.CERT_OPTIONAL, post_handshake_auth=True),
        "untrusted": peer(stranger.issue_for_server("untrusted")),
        "expired": peer(authority.issue_for_server("expired", days_left=-1)),
        "misnamed": peer(authority.issue_for_server("misnamed", host="elsewhere.example")),
        "plain": Peer(None),
    }
