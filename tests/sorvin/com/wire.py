"""What the service expects to be sent, and its way of taking a request apart."""

import email
import os
import xml.etree.ElementTree as ElementTree

HOST = os.environ["SORVIN_CUSTOMS_HOST"]
ROOT_ID = f"<root.message@{os.environ['SORVIN_ROOT_DOMAIN']}>"
ATTACHMENT_DOMAIN = os.environ["SORVIN_ATTACHMENT_DOMAIN"]
SOAP = "http://www.w3.org/2003/05/soap-envelope"
XOP = "http://www.w3.org/2004/08/xop/include"
TYPES = f"http://{HOST}/B2GService/types/v1.0.0#"
INCLUDE = f'<xop:Include xmlns:xop="{XOP}" href="cid:b2c0f6b5-2957-4103-8b5b-2371c21af333-4%40{ATTACHMENT_DOMAIN}"/>'


def boundary(operation):
    if operation == "echo":
        return "uuid:c3c55fd8-13d1-44ba-b6e4-32e02117090b"
    return "uuid:607209a7-1b4e-4d71-b56f-b976013398cf"


def head(operation, port, length):
    return [line + "\r\n" for line in (
        "POST /service HTTP/1.1",
        f'Content-Type: multipart/related; type="application/xop+xml"; boundary="{boundary(operation)}"; '
        f'start="{ROOT_ID}"; start-info="application/soap+xml"; action="http://{HOST}/2010/B2GService/{operation}"',
        "Accept: */*",
        "User-Agent: Apache CXF 2.2.9",
        "cache -Control: no -cache",
        "Pragma: no -cache",
        f"Host: localhost:{port}",
        "Connection: keep -alive",
        f"Content-Length: {length}",
    )]


def body(operation, content, document=None):
    lines = [
        f"--{boundary(operation)}",
        'Content-Type: application/xop+xml; charset=UTF-8; type="application/soap+xml"; '
        f'action="http://{HOST}/2010/B2GService/{operation}";',
        "Content-Transfer-Encoding: binary",
        f"Content-ID: {ROOT_ID}",
        "",
        f'<soap:Envelope xmlns:soap="{SOAP}"><soap:Body><ns2:{operation} xmlns:ns2="{TYPES}">{content}'
        f"</ns2:{operation}></soap:Body></soap:Envelope>",
    ]
    if document is not None:
        lines += [
            f"--{boundary(operation)}",
            "Content-Type: application/octet-stream",
            "Content -Transfer - Encoding: Binary",
            f"Content-ID: <b2c0f6b5-2957-4103-8b5b-2371c21af333-4@{ATTACHMENT_DOMAIN}>",
            "",
            document,
        ]
    lines.append(f"--{boundary(operation)}--")
    return b"".join((line.encode() if isinstance(line, str) else line) + b"\r\n" for line in lines)


def parse(request):
    """The operation's element, and the contents of the parts by their identifiers."""
    # The service passes over the header whose name has blanks in it; Python would end the part's head there.
    readable = request.body.replace(b"Content -Transfer - Encoding: Binary\r\n", b"", 1)
    package = email.message_from_bytes(request.head[1].encode() + b"\r\n" + readable)
    assert not any(part.defects for part in package.walk())
    parts = {part["Content-ID"]: part.get_payload(decode=True) for part in package.get_payload()}
    # The parameter is asked for raw, because Python takes angle brackets for quotes.
    envelope = ElementTree.fromstring(parts[package.get_param("start", unquote=False).strip('"')])
    (operation,) = envelope.find(f"{{{SOAP}}}Body")
    return operation, parts
