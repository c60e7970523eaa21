// An archive as a disk brings it: the lengths in its head, the member table, the compressed members.
// Unpacking must keep within its folder, whatever names the members claim.

#include "fuzz/support/fuzz_support.h"

#include "platform/host/archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace kelo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    QDir().mkpath("izvor/podaci");
    fuzz::writeFile("izvor/citaj.txt", "Prva datoteka\r\n");
    fuzz::writeFile("izvor/podaci/stanje.txt", QByteArray("stanje ").repeated(300));
    fuzz::writeFile("izvor/podaci/prazna.bin", {});
    if (packFolder("izvor", "uzorak.arh", "*.*", [](const QString&) { return false; }) != ArchiveResult::Done)
        qFatal("the sample archive could not be packed");
    fuzz::offerSeed("uzorak.arh", fuzz::readFile("uzorak.arh"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QDir("cilj").removeRecursively();
    QDir().mkpath("cilj/unutra");
    fuzz::writeFile("a.arh", fuzz::bytesOf(data, size));
    fuzz::read(
        [] { (void)unpackArchive("a.arh", "cilj/unutra", "*", [](const QString&) { return false; }); });
    // Nothing may land beside the target folder.
    QDirIterator beside("cilj", QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (beside.hasNext())
        if (beside.next() != "cilj/unutra")
            __builtin_trap();
    return 0;
}
