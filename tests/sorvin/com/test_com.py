"""Sorvin.dll as its callers meet it: registered in Wine, and called by scripts and by compiled code."""

import os
import pathlib
import unittest
import urllib.parse

import rig
import rig.wine
import wire
from rig.peer import ALL_BYTES

HERE = pathlib.Path(__file__).parent
BIN = pathlib.Path(os.environ["SORVIN_BIN"])
LIBRARY = BIN / "Sorvin.dll"
MESSAGE = "Čaša 'Ж' <&>"
TRADER = "<AppId>NCTS</AppId><TraderId>HR1&amp;2</TraderId><TraderAppId>Kelo &lt;5&gt;</TraderAppId>"


class ComTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.rig = cls.enterClassContext(rig.running())
        cls.wine = cls.enterClassContext(rig.wine.prefix(cls.rig, LIBRARY))
        cls.peer = cls.rig.peers["trusted"]

    def script(self, name, *arguments):
        return self.wine.run("cscript", "//nologo", rig.wine.windows_path(HERE / name), self.peer.port,
                             os.environ["SOFTHSM_MODULE"], *arguments).splitlines()

    def caller(self, *arguments):
        return self.wine.run(BIN / "sorvin_caller.exe", *arguments).splitlines()

    def test_script_sets_the_token_up_and_sends_every_request(self):
        self.assertEqual(self.script("requests.vbs", rig.token.PIN, MESSAGE), [
            "slots: 2", "lines: 2 SoftHSM", "first: SoftHSM", "no session: -1", "no session: 0", "PIN needed: -1",
            "same PIN: -1", "result: Empty", "certificates: NonRepudiation|KeyEncipherment||||",
            "answer 1, inputs: String 12", "answer 10",
        ])

        upper_half = "".join(bytes([byte]).decode("cp1250", "ignore") or chr(byte) for byte in ALL_BYTES[128:])
        document = b" " * 600 + ALL_BYTES + b"\r\n"
        expected = [
            ("echo", "<Msg>Čaša 'Ж' &lt;&amp;&gt;</Msg>"),
            ("listMsgBox", TRADER + "<CorId>c-1</CorId><AckStatus>N</AckStatus>"),
            ("listMsgBox", TRADER + "<AckStatus></AckStatus>"),
            ("listSentDocuments", TRADER + "<CorId> </CorId>"),
            ("listSentDocuments", TRADER),
            ("getDocument", TRADER + "<DocUuid>u-1</DocUuid>"),
            ("getSentDocument", TRADER + "<DocUuid>u-2</DocUuid>"),
            ("acknowledge", TRADER + "<DocUuid>3</DocUuid>"),
            ("echo", f"<Msg>{upper_half}</Msg>"),
            ("sendDocument", wire.INCLUDE, document),
        ]
        for request, (operation, *content) in zip(self.peer.requests, expected, strict=True):
            with self.subTest(operation):
                body = wire.body(operation, *content)
                self.assertEqual(request.holder, "clerk")
                self.assertEqual(request.head, wire.head(operation, self.peer.port, len(body)))
                self.assertEqual(request.body, body)
                self.assertEqual(wire.parse(request)[0].tag, f"{{{wire.TYPES}}}{operation}")

        self.assertEqual(wire.parse(self.peer.requests[0])[0].findtext("Msg"), MESSAGE)
        operation, parts = wire.parse(self.peer.requests[-1])
        reference = operation.find(f"{{{wire.XOP}}}Include").get("href").removeprefix("cid:")
        self.assertEqual(parts[f"<{urllib.parse.unquote(reference)}>"], document)

    def test_failures_reach_a_script_with_their_descriptions(self):
        closed = "80040200 The client is closed; call Class_Initialize to use it again"
        self.assertEqual(self.script("failures.vbs", os.environ["CARD_READER_MODULE"], *(
            f"{name}={self.rig.peers[name].port}" for name in ("untrusted", "expired", "misnamed"))), [
            "quick set-up 0: 0 ",
            "missing module: 80040200 Cannot load /nowhere/token.so",
            "lowest slot: 8002000A Overflow",
            "wrong PIN: 80040200 Cannot log in to the token",
            "closing: 0 ",
            f"closed echo: {closed}",
            f"closed twice: {closed}",
            "closed session: 80040200 The token session is closed",
            "terminating, status kept: 0 ",
            "quick set-up -1: 0 ",
            "cut, still Integer 42: 80040200 The response is cut short",
            "<Fault/>: 0 ",
            "chunked 100002 ab bc 2: 0 ",
            "empty String 0: 0 ",
            "untrusted: 80040200 The server's certificate is refused: unable to get local issuer certificate, still 0",
            "expired: 80040200 The server's certificate is refused: certificate has expired, still 0",
            "misnamed: 80040200 The server's certificate is refused: hostname mismatch, still 0",
        ])

    def test_type_library_has_the_published_slots_and_identifiers(self):
        self.assertEqual(self.caller("types"), (HERE / "type_library.txt").read_text().splitlines())

    def test_window_comes_and_goes_and_the_library_can_be_unloaded(self):
        self.assertEqual(self.caller("window"), [
            "created: none", "ShowForm: shown", "Hide: hidden", "closed: hidden", "ShowForm: shown",
            "can unload: 0", "released: none", "can unload: 1",
        ])

    def test_message_handler_runs_during_a_request_and_cannot_disturb_it(self):
        self.assertEqual(self.caller("interrupt", self.rig.peers["incurious"].port), [
            "handler: 80040200 A request is in progress", "request: 00000000 <Fault/>", "quit: 7",
        ])

    def test_unregistering_removes_what_registering_wrote(self):
        class_key = r"HKCR\CLSID\{599982B9-D983-40F6-BCA6-E6872C9F47BE}"
        server = self.wine.run("reg", "query", class_key + r"\InprocServer32")
        self.assertRegex(server, r"ThreadingModel\s+REG_SZ\s+Apartment")

        library = rig.wine.windows_path(LIBRARY)
        self.addCleanup(self.wine.run, "regsvr32", "/s", library)
        self.wine.run("regsvr32", "/s", "/u", library)
        for key in class_key, r"HKCR\sorvin.Class1", r"HKCR\TypeLib\{AAAD1FAB-17D5-4BAE-A77E-3CF10A6E5718}":
            with self.assertRaisesRegex(RuntimeError, "status 1"):
                self.wine.run("reg", "query", key)


if __name__ == "__main__":
    unittest.main()
