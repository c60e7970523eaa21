#pragma once

#include "kelo_class/zeb_base/zebform.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {

/// Collects a user name and a password into `oappset.cusername` and `oappset.cpassword`, each null when it
/// was left empty or when the user gave up. It checks nothing: the calling application does.
class login : public zebform {
    Q_OBJECT

public:
    login();

private:
    void finish(bool signingIn);

    zebtextbox& name_;
    zebtextbox& password_;
};

} // namespace kelo
