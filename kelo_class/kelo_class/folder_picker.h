#pragma once

#include "kelo_class/kelo_class/treecontainer.h"
#include "kelo_class/zeb_base/zebform.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {

/// The body of the folder picker: the folder tree of the cursor `cfolder`, read-only, with the path of the
/// folder last clicked. "Odabir" hands the key of that folder to the caller's variable `ckvldir`.
class getkvlfolderc : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString nodekey MEMBER nodekey)

public:
    getkvlfolderc();

    QString nodekey;

private:
    void choose();

    treecontainer& tree_;
    zebtextbox& path_;
};

/// The modal folder picker. The caller opens `cfolder` first, and declares `ckvldir` with its default.
class getkvlfolderf : public zebform {
    Q_OBJECT

public:
    getkvlfolderf();
};

} // namespace kelo
