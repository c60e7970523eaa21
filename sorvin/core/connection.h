#pragma once

#include "sorvin/core/endpoint.h"
#include "sorvin/core/patience.h"

#include <memory>
#include <span>
#include <string_view>

namespace sorvin {

class TlsSetup;

/// A connection to the server, open for as long as the object lives. Every call blocks, within `Patience`.
class Connection {
public:
    /// Speaks TLS when `tls` is given. It and `patience` must outlive the connection.
    Connection(const Endpoint& endpoint, const TlsSetup* tls, const Patience& patience);
    ~Connection();

    /// False when the server stopped listening; whatever it said before that can still be read.
    bool write(std::string_view bytes);

    /// At least one byte, or 0 when the server has closed the connection in good order.
    std::size_t read(std::span<char> buffer);

private:
    class Channel;
    std::unique_ptr<Channel> channel;
};

} // namespace sorvin
