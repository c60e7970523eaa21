#pragma once

#include "kelo_class/zeb_base/zebform.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {

/// Changes the password of the signed-in user: the row of `kvluser` whose name and password are exactly
/// those that `login` left in `oappset`. Without exactly one such row the form is not created.
/// The password is stored as typed, since the suite's programs compare that field themselves.
class change_pwd : public zebform {
    Q_OBJECT
    Q_PROPERTY(kelo::ObjectPtr ckorsif MEMBER ckorsif)

public:
    change_pwd();

    /// The data cursor of the user's row, kept for the form's life.
    ObjectPtr ckorsif;

    bool Init() override;

private:
    void accept();

    zebtextbox& code_;
    zebtextbox& password_;
    zebtextbox& confirmation_;
};

} // namespace kelo
