#pragma once

#include "kelo_class/zeb_base/zebform.h"

namespace kelo {

class zebeditbox;

/// Shows a text file, read-only, in a fixed-width font, maximised. "Ispis" sends the text as it stands to a
/// printer that the user chooses, "Izlaz" closes. A file that is not there shows an empty box.
class txtview : public zebform {
    Q_OBJECT
    Q_PROPERTY(QString ctxtfile MEMBER ctxtfile)

public:
    txtview();
    bool Init() override;

    /// The path of the file to show.
    QString ctxtfile;

    Q_INVOKABLE void ispis();
    Q_INVOKABLE void izlaz() { Release(); }

    zebeditbox& editBox() const { return box_; }

private:
    zebeditbox& box_;
};

} // namespace kelo
