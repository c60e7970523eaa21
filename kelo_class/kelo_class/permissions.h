#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebform.h"
#include "kelo_class/zeb_base/zebtextbox.h"

// A folder's permission string: twelve characters, "1" for allowed, in three groups of four (the owner, the
// members of the folder's primary group, everyone else), each in the order new, read, edit, delete. The
// framework shows and edits the string; nothing in it grants or refuses access by it.

namespace kelo {

/// Twelve tick boxes for the string in the field `cpermissions` names ("alias.field"). They only show the
/// rights until the owner enables `permissions_group`.
class permissions : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString cpermissions MEMBER cpermissions)

public:
    permissions();

    QString cpermissions;

    bool Init() override;
    /// Reads the field; a missing character leaves its box clear. Nothing while the alias is not open.
    void load();
    /// Twelve characters "1" or "0", from the boxes.
    QString chosen() const;

private:
    std::vector<zebcheckbox*> boxes_;
};

/// Edits the owner, the primary group and the permission string of the current row of `vfolder`. Only an
/// administrator may change the owner; F5 on the owner opens the lookup form `d_korpreg` over `kvluser`,
/// whose chosen row gives `korisnik`. The group list is the lookup combo `lookup_combo`, and the save and
/// cancel pair is `snimi_odu`; both are made by their names.
class ed_permissions : public zebform {
    Q_OBJECT

public:
    ed_permissions();

    bool Init() override;

private:
    void save(Arguments& arguments);

    permissions& permissions_;
    zebtextbox& owner_;
    zebtextbox& group_;
};

} // namespace kelo
