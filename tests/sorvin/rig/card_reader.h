#pragma once

/// A PKCS#11 module that passes SoftHSM's token off as a smart card, with the quirks that SoftHSM lacks:
/// three readers with PIN pads, of which the second is empty, and no bare RSA operation.
struct CardReader {
    int openSessions = 0;
    bool initialised = false;
    bool logoutFails = false;
    bool signingFails = false;
};

extern CardReader cardReader;
