#pragma once

#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {

/// The two-letter ledger order type, bound to `m.oz_nal`: F5 picks it in `d_oznal`, the seek checks it in
/// `oznal` and gives its name and order number to the parent's `txtnaziv_nal` and `org_br_nal`.
class oz_nal : public zebtextbox {
    Q_OBJECT

public:
    oz_nal();
};

} // namespace kelo
