// Sends or fetches one document through Sorvin.dll, again and again. Prints the shortest time in seconds, the
// growth of peak memory in bytes (the caller's own copy of the document included) and the response's length.
// Usage: sorvin_bench.exe send|fetch PORT PATH MODULE ROUNDS DOCUMENT_FILE

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "sorvin/com/com.h"

namespace {

using Seconds = std::chrono::duration<double>;

// Ends the process with code 1 at the first failed call, so no line of figures is printed after a
// failure.
void check(HRESULT result) {
    if (FAILED(result)) {
        std::fprintf(stderr, "A call failed with %08X\n", result);
        ExitProcess(1);
    }
}

// Widens byte by byte, which is right for ASCII alone. The caller owns the string.
BSTR text(const std::string& ascii) {
    BSTR wide = SysAllocStringLen(nullptr, ascii.size());
    std::ranges::copy(ascii, wide);
    return wide;
}

// Opened at its end, the file tells its size at once; seekg then goes back to read it. Every byte
// becomes one 16-bit character, so a document of 1,000,000 bytes takes 2,000,000 in memory.
BSTR readDocument(const char* path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    BSTR document = SysAllocStringLen(nullptr, file.tellg());
    std::copy(std::istreambuf_iterator<char>(file.seekg(0)), {}, document);
    return document;
}

// Takes the figure with its colon, as words are split at white space. The kernel gives kilobytes;
// a figure that is not found gives 0.
long memory(const std::string& figure) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != figure) {
    }
    long kilobytes = 0;
    status >> kilobytes;
    return kilobytes * 1024;
}

// The order matters: the module comes before its slot, the slot before the session, and the
// session before the login. COM must be initialized already, and the caller takes over the
// reference.
_Class1* connect(const char* port, const char* path, const char* module) {
    _Class1* client = nullptr;
    check(CoCreateInstance(CLSID_Class1, nullptr, CLSCTX_INPROC_SERVER, IID__Class1,
                           reinterpret_cast<void**>(&client)));
    BSTR host = text("127.0.0.1");
    short certificate = 1;
    check(client->doSetServiceData(text("https"), &host, text(port), text(path), nullptr));
    check(client->setPKCS11dll(text(module), nullptr));
    check(client->openPKCS11Storage(nullptr));
    check(client->SetActiveSlot(1, nullptr));
    check(client->OpenSession(nullptr));
    check(client->SetPin(SysAllocString(L"štipaljka7"), nullptr));
    check(client->Login(nullptr));
    check(client->SetSSLCertificate(&certificate, nullptr));
    return client;
}

} // namespace

int main(int count, char** arguments) {
    // The program's name and six arguments; a fetch needs the document's argument too, though it
    // does not open the file.
    if (count != 7)
        return 2;
    CoInitialize(nullptr);
    const bool sending = arguments[1] == std::string("send");
    const sorvin::com::Reference<_Class1> client(connect(arguments[2], arguments[3], arguments[4]));
    // Read once the client is logged in, so that what connecting left in memory is not counted as
    // growth.
    const long before = memory("VmRSS:");
    BSTR input = sending ? readDocument(arguments[6]) : nullptr;

    auto shortest = Seconds::max();
    UINT received = 0;
    for (int round = std::stoi(arguments[5]); round > 0; --round) {
        BSTR answer = nullptr;
        const auto start = std::chrono::steady_clock::now();
        check(sending ? client->dosendDocument(&input, &answer) : client->dogetDocument(&input, &answer));
        shortest = std::min<Seconds>(shortest, std::chrono::steady_clock::now() - start);
        // The length is in characters and must be read before the string is freed; the last
        // round's is printed.
        received = SysStringLen(answer);
        SysFreeString(answer);
    }
    std::printf("%f %ld %u\n", shortest.count(), memory("VmHWM:") - before, received);
    std::fflush(stdout);
}
