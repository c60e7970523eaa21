"""Keys and certificates, made afresh for each run."""

import datetime
import ipaddress

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec, rsa

USAGES = ("digital_signature content_commitment key_encipherment data_encipherment key_agreement "
          "key_cert_sign crl_sign encipher_only decipher_only").split()


def rsa_key():
    return rsa.generate_private_key(65537, 2048)


def ec_key():
    return ec.generate_private_key(ec.SECP256R1())


class Credential:
    """A key and its certificate, also written to `folder` as PEM files. Without an issuer it is a root."""

    def __init__(self, folder, name, key, usages, issuer=None, hosts=(), days_left=1):
        self.folder, self.key = folder, key
        self.subject = x509.Name([x509.NameAttribute(x509.NameOID.COMMON_NAME, name)])
        now = datetime.datetime.utcnow()
        builder = (
            x509.CertificateBuilder()
            .subject_name(self.subject)
            .issuer_name((issuer or self).subject)
            .public_key(key.public_key())
            .serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(days=9))
            .not_valid_after(now + datetime.timedelta(days=days_left))
            .add_extension(x509.BasicConstraints(issuer is None, None), critical=True)
        )
        if usages:
            builder = builder.add_extension(x509.KeyUsage(**{use: use in usages for use in USAGES}), critical=True)
        if hosts:
            builder = builder.add_extension(x509.SubjectAlternativeName(hosts), critical=False)
        certificate = builder.sign((issuer or self).key, hashes.SHA256())

        pem = serialization.Encoding.PEM
        self.certificate_file = folder / f"{name}.crt"
        self.certificate_file.write_bytes(certificate.public_bytes(pem))
        self.key_file = folder / f"{name}.key"
        self.key_file.write_bytes(
            key.private_bytes(pem, serialization.PrivateFormat.PKCS8, serialization.NoEncryption()))

    def issue(self, name, key, usages=(), **details):
        return Credential(self.folder, name, key, usages, issuer=self, **details)

    def issue_for_server(self, name, host=None, days_left=1):
        loopback = [x509.DNSName("localhost"), x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]
        return self.issue(name, ec_key(), hosts=[x509.DNSName(host)] if host else loopback, days_left=days_left)


def authority(folder, name, usages=("key_cert_sign",), days_left=1):
    return Credential(folder, name, ec_key(), usages, days_left=days_left)
