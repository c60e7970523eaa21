#pragma once

#include "kelo_class/zeb_base/controls.h"

// Buttons that bring nothing but a caption.

namespace kelo {

class opcije : public zebcommandbutton {
    Q_OBJECT

public:
    opcije() {
        setCaption("Opcije");
        setPictureFile("options");
    }
};

class novi : public zebcommandbutton {
    Q_OBJECT

public:
    novi() { setCaption("Novi"); }
};

class izmjena : public zebcommandbutton {
    Q_OBJECT

public:
    izmjena() { setCaption("Izmjena"); }
};

class brisanje : public zebcommandbutton {
    Q_OBJECT

public:
    brisanje() { setCaption("brisanje"); }
};

class odustajem : public zebcommandbutton {
    Q_OBJECT

public:
    odustajem() { setCaption("Odustajem"); }
};

} // namespace kelo
