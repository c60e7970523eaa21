/*
 * Shows four disabled text boxes and a picture, which Init fills from the first row of a cursor
 * and from the session object. The boxes are kept in the order of their creation, and Init relies
 * on that order when it hands out the values.
 */
#include "kelo_class/kelo_class/user_prop.h"

#include "kelo_class/kelo_class/user_forms.h"
#include "platform/core/format.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <QBoxLayout>

namespace kelo {

KELO_CLASS(user_prop);

user_prop::user_prop() : picture_(add<zebimage>("korisnik_slika")) {
    auto* row = new QHBoxLayout(surface());
    auto* column = new QVBoxLayout;
    row->addLayout(column, 1);
    for (const char* name : {"korisnik", "korisnik_ime", "korisnik_prezime", "kornivo"}) {
        auto& box = add<zebtextbox>(name);
        box.setEnabled(false);
        boxes_.push_back(&box);
        column->addWidget(box.widget());
    }
    picture_.setStretch(2);
    picture_.setWidth(96);
    picture_.setHeight(96);
    row->addWidget(picture_.widget());
}

bool user_prop::Init() {
    const cursors::CursorPtr user = cursors::WorkAreas::current().find(Name("CKORISNIK"));
    if (!user) {
        for (zebtextbox* box : boxes_)
            box->setValue("Nepoznat");
        return zebcontainer::Init();
    }
    user->goTop();
    const auto field = [&user](const char* name) {
        // An empty cursor is past its last row even after goTop; its fields then read as empty
        // text.
        return user->isPastLast() ? Value("") : user->value(user->field(Name(name)));
    };
    Object& settings = requireSessionObject();
    const auto text = [&settings](const char* name) {
        return displayText(settings.get(name), kelo::settings());
    };
    // With 3 in nprigrupa and "1;2" in nsecgrupa the box shows "(3) - 1,2".
    const QString groups = "(" + text("nprigrupa") + ") - " + text("nsecgrupa").replace(u';', u',');
    // Keep these in the order and number of the names in the constructor: the loop counts the
    // boxes and indexes this array.
    const Value values[] = {field("korisnik"), field("ime"), field("prezime"), groups};
    for (size_t box = 0; box < boxes_.size(); ++box)
        boxes_[box]->setValue(values[box]);
    if (const Value picture = field("foto"); picture.isText())
        picture_.setPictureBytes(picture.text());
    return zebcontainer::Init();
}

} // namespace kelo
