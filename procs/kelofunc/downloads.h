#pragma once

#include "platform/core/value.h"

// The add-on and what is done through it. Without it, a download or copy is a run-time error.

namespace kelo {

/// 1 when the add-on is usable. Otherwise it offers the installer: 0 when the user accepts, else -1.
int chkHelix();
/// The add-on object; 0 when the user has chosen to install it, and null when it is missing.
Value NewMY();

// Each shows a wait message meanwhile, and returns 0 or the add-on's error code.

/// Deletes the file first. A failure is shown until a key or a click.
int downloadFile(const QString& address, const QString& file);
int CopyFile(const QString& source, const QString& target);
int CopyDirectory(const QString& source, const QString& target);

} // namespace kelo
