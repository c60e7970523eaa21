#pragma once

#include "platform/expr/object.h"

// What the launcher hands the upgrade script, and the file that may change it.

namespace kelo {

/// The script's one argument, `_config` to the launcher and to the script whatever it calls its parameter.
struct UpgradeConfig {
    /// The address of the script on the update server.
    QString UpgScriptSrcPath;
    /// Where the script is put: relative names are in the current folder.
    QString UpgScriptDstName;
    /// Read only by the script.
    bool CopyOnly = false;

    static UpgradeConfig defaults();
    /// A plain object with the three properties.
    ObjectPtr toObject() const;
};

/// The folder of the update server that holds the script and the libraries, ending with "/".
QString updateFolder();

/// Applies the first record of a launcher configuration file: cursor XML, a root element holding record
/// elements, each holding an element per field (`upgscriptsrcpath`, `upgscriptdstname`, `copyonly`). The
/// records are loaded into the work cursor `curconf`, which is closed afterwards. Filled texts replace the
/// defaults; a true `copyonly` sets `CopyOnly`. A file that cannot be read or is not such XML is an error,
/// and then nothing is applied.
void applyConfigurationFile(UpgradeConfig& config, const QString& file);

} // namespace kelo
