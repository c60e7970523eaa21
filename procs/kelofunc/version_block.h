#pragma once

#include "platform/core/value.h"

namespace kelo {

/// What a program says of itself, in the order in which the public array `aaplikacija` holds it.
struct VersionBlock {
    QString comments; ///< the default caption of the main window
    QString companyName;
    QString fileDescription;
    QString fileVersion;
    QString internalName; ///< identifies the application
    QString legalCopyright;
    QString legalTrademarks;
    QString originalFileName;
    QString privateBuild;
    QString productName;
    QString productVersion;
    QString specialBuild;
};

/// For a program's `main`, before `make_set`.
void setVersionBlock(const VersionBlock& block);
/// A single false element when the program has set none.
ArrayPtr versionBlockTexts();

/// Element 5 of `aaplikacija` as it stands now; empty when there is none.
QString internalName();

} // namespace kelo
