#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {

/// The card of the signed-in user, from the first row of the cursor `CKORISNIK`, and the user's groups from
/// `oappset`. Without the cursor every box says "Nepoznat".
class user_prop : public zebcontainer {
    Q_OBJECT

public:
    user_prop();

    bool Init() override;

private:
    std::vector<zebtextbox*> boxes_;
    zebimage& picture_;
};

} // namespace kelo
