/*
 * Carries bytes to and from the server over TCP or TLS, with a time limit on each step. Connection
 * passes its calls to Channel, which starts one asynchronous operation, lets its handler store an
 * outcome through finish, and runs the event loop in await until that outcome is there. Between
 * slices of waiting the caller's own handler gets a turn.
 */
#include "sorvin/core/connection.h"

#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <optional>

#include "sorvin/core/tls_setup.h"

namespace sorvin {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

constexpr int sendBufferSize = 262'144;
constexpr std::chrono::milliseconds waitSlice(20);

struct Outcome {
    error_code error;
    std::size_t transferred = 0;
};

bool isAddress(const std::string& host) {
    error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

} // namespace

/// Runs Asio's asynchronous operations one at a time, because its blocking ones know no time limit.
class Connection::Channel {
public:
    Channel(const TlsSetup* tls, const Patience& patience) : tls(tls), patience(patience) {}

    void connect(const Endpoint& endpoint) {
        const auto addresses = resolve(endpoint);
        asio::async_connect(socket, addresses,
                            [this](error_code error, const tcp::endpoint&) { finish(error); });
        check(await().error, "Cannot connect");
        // Options are set after connecting, because async_connect opens the socket itself, anew
        // for each address it tries.
        socket.set_option(tcp::no_delay(true));
        socket.set_option(tcp::socket::send_buffer_size(sendBufferSize));
        if (tls)
            shakeHands(endpoint.host);
    }

    /// All of them, or fewer and an error.
    Outcome writeAll(std::string_view bytes) {
        return transfer(
            [&](auto& stream, auto done) { asio::async_write(stream, asio::buffer(bytes), done); });
    }

    Outcome readSome(std::span<char> buffer) {
        return transfer([&](auto& stream, auto done) {
            stream.async_read_some(asio::buffer(buffer.data(), buffer.size()), done);
        });
    }

    void check(const error_code& error, const std::string& what) {
        if (!error)
            return;
        // A rejected certificate gets its own error from here; if this call returns, the general
        // message below is used.
        if (secured)
            tls->throwCertificateFailure(secured->native_handle());
        throw Error(what + ": " + error.message());
    }

private:
    tcp::resolver::results_type resolve(const Endpoint& endpoint) {
        tcp::resolver resolver(io);
        tcp::resolver::results_type addresses;
        resolver.async_resolve(endpoint.host, std::to_string(endpoint.port), tcp::resolver::numeric_service,
                               [&](error_code error, tcp::resolver::results_type found) {
                                   // Stored in this same handler, so the addresses are in place
                                   // once await sees the outcome.
                                   addresses = std::move(found);
                                   finish(error);
                               });
        check(await().error, "Cannot find the host");
        return addresses;
    }

    void shakeHands(const std::string& host) {
        // The Asio context takes over one reference and frees it at the end of this function;
        // without the extra one, that would release the reference TlsSetup holds.
        SSL_CTX_up_ref(tls->context());
        asio::ssl::context context(tls->context());
        secured.emplace(socket, context);
        // Server name indication carries host names only, never IP addresses.
        if (!isAddress(host))
            SSL_set_tlsext_host_name(secured->native_handle(), host.c_str());
        secured->async_handshake(asio::ssl::stream_base::client, [this](error_code error) { finish(error); });
        check(await().error, "The TLS handshake failed");
    }

    Outcome transfer(const auto& start) {
        const auto done = [this](error_code error, std::size_t transferred) { finish(error, transferred); };
        if (secured)
            start(*secured, done);
        else
            start(socket, done);
        return await();
    }

    void finish(error_code error, std::size_t transferred = 0) { outcome = {error, transferred}; }

    /// Counts slices, not the clock: time spent at a PIN pad or in the caller's handlers is not the server's.
    Outcome await() {
        // The loop stops when it runs out of work, and would not run the next operation without a
        // restart.
        io.restart();
        for (auto waited = waitSlice;; waited += waitSlice) {
            io.run_for(waitSlice);
            letCallerRun();
            // Looked at before the limit, so an answer in the last slice still counts. With a
            // limit of 50 ms, waited goes 20, 40, 60, and the error comes after the third slice.
            if (outcome)
                return *std::exchange(outcome, std::nullopt);
            if (waited >= patience.limit)
                throw Error("The server did not answer in time");
        }
    }

    void letCallerRun() {
        if (Clock::now() < callersNextTurn)
            return;
        patience.whileWaiting();
        // Taken after the handler returns, so even a slow one leaves 20 ms before its next turn.
        callersNextTurn = Clock::now() + waitSlice;
    }

    const TlsSetup* tls;
    const Patience& patience;
    Clock::time_point callersNextTurn;
    // Empty while an operation runs. await empties it again, or the next operation would seem
    // finished at once.
    std::optional<Outcome> outcome;
    // The order matters: members are destroyed from the last to the first, so the TLS stream goes
    // before the socket it refers to, and the socket before its loop.
    asio::io_context io{1};
    tcp::socket socket{io};
    std::optional<asio::ssl::stream<tcp::socket&>> secured;
};

Connection::Connection(const Endpoint& endpoint, const TlsSetup* tls, const Patience& patience)
    : channel(std::make_unique<Channel>(tls, patience)) {
    channel->connect(endpoint);
}

// Defined here because Channel is an incomplete type in the header.
Connection::~Connection() = default;

bool Connection::write(std::string_view bytes) {
    return !channel->writeAll(bytes).error;
}

std::size_t Connection::read(std::span<char> buffer) {
    const auto [error, received] = channel->readSome(buffer);
    if (error == asio::ssl::error::stream_truncated)
        channel->check(error, "The response is cut short");
    // A plain end of stream is no failure and yields 0 bytes. A TLS connection that ends without
    // its closing message was already refused above.
    if (error != asio::error::eof)
        channel->check(error, "Cannot read the response");
    return received;
}

} // namespace sorvin
