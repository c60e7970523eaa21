#pragma once

#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {

/// The two-letter ledger order type, bound to `m.oz_nal`: F5 picks it in `d_oznal`, the seek checks it in
/// `oznal` and gives its name and order number to the parent's `txtnaziv_nal` and `org_br_nal`.
///
/// Leaving the box with a code that `oznal` lacks says "Nalog sa tom oznakom ne postoji !" and keeps the
/// focus; a known code disables the parent's `txtbrnal`, enables its `txtdatknj` and shows its
/// `txtnaziv_nal`. The parent must hold those four; the verdict of the inherited validation is not used.
class oz_nal : public zebtextbox {
    Q_OBJECT

public:
    oz_nal();

    bool Valid() override;

private:
    /// A member of the parent; the usual error when it has none of that name.
    Object& sibling(const char* name);
};

} // namespace kelo
