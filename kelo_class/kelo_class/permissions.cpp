#include "kelo_class/kelo_class/permissions.h"

#include "kelo_class/kelo_class/user_forms.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/dialect.h"
#include "procs/kelofunc/dialog.h"
#include "procs/q5PublicFunc/suite_statements.h"

#include <QGridLayout>

namespace kelo {
namespace {

constexpr const char* folders = "vfolder";

const QStringList groupCaptions{"Vlasnik", "Grupa", "Ostali"};
const QStringList rightCaptions{"Novi", "Čitanje", "Izmjena", "Brisanje"};

/// The box names, in the order of the string.
QStringList boxNames() {
    QStringList names;
    for (const char* group : {"o", "g", "t"})
        for (const char* right : {"New", "Read", "Edit", "Delete"})
            names.append(QString(group) + right);
    return names;
}

/// Whether a user of exactly that code exists. Local SQL would also find a code that only begins with it.
bool userExists(const QString& code) {
    if (trimmed(code).isEmpty())
        return false;
    const suite::Rows rows = suite::selectRows("SELECT korisnik FROM kvluser WHERE korisnik = ?", {code});
    for (size_t row = 0; row < rows.size(); ++row)
        if (equalsExactly(trimmedRight(rows.at(row, "korisnik").textOrEmpty()), trimmedRight(code)))
            return true;
    return false;
}

} // namespace

KELO_CLASS(permissions);
KELO_CLASS(ed_permissions);

// permissions

permissions::permissions() {
    auto& group = add<zebcontainer>("permissions_group");
    group.setEnabled(false);
    auto* grid = new QGridLayout(group.surface());
    for (int right = 0; right < 4; ++right) {
        auto& caption = group.add<zeblabel>("lbl" + QString::number(right + 1));
        caption.setCaption(rightCaptions[right]);
        grid->addWidget(caption.widget(), 0, right + 1, Qt::AlignCenter);
    }
    const QStringList names = boxNames();
    for (int position = 0; position < names.size(); ++position) {
        const int row = position / 4 + 1;
        if (position % 4 == 0) {
            auto& caption = group.add<zeblabel>("lbl" + groupCaptions[row - 1]);
            caption.setCaption(groupCaptions[row - 1]);
            grid->addWidget(caption.widget(), row, 0);
        }
        auto& box = group.add<zebcheckbox>(names[position]);
        box.setCaption("");
        box.setValue(0);
        boxes_.push_back(&box);
        grid->addWidget(box.widget(), row, position % 4 + 1, Qt::AlignCenter);
    }
    (new QVBoxLayout(surface()))->addWidget(group.widget());
}

bool permissions::Init() {
    load();
    return zebcontainer::Init();
}

void permissions::load() {
    const QString alias = cpermissions.section(u'.', 0, 0);
    if (cpermissions.isEmpty() || !cursors::WorkAreas::current().find(Name(alias)))
        return;
    const QString rights = evaluate(cpermissions, *this).textOrEmpty();
    for (size_t position = 0; position < boxes_.size(); ++position)
        boxes_[position]->setValue(rights.mid(static_cast<qsizetype>(position), 1) == u"1" ? 1 : 0);
}

QString permissions::chosen() const {
    QString rights;
    for (const zebcheckbox* box : boxes_)
        rights += box->isChecked() ? u'1' : u'0';
    return rights;
}

// ed_permissions

ed_permissions::ed_permissions()
    : permissions_(add<permissions>("Permissions1")), owner_(add<zebtextbox>("owner_id")),
      group_(add<zebtextbox>("sifkornivo")) {
    windowType = modal;
    alwaysOnTop = true;
    setAutoCenter(true);
    setCaption("Promjena ovlasti");
    permissions_.cpermissions = QString(folders) + ".permissions";
    permissions_.member("permissions_group")->set("Enabled", true);
    owner_.setMaxLength(8);
    owner_.llookup = true;
    owner_.clookupform = "d_korpreg";
    owner_.clookuptable = "kvluser";
    owner_.clookupreturnvalue = "korisnik";
    group_.setEnabled(false);

    const ObjectPtr groups = constructObject("lookup_combo");
    groups->set("cthisalias", "Lookupkn");
    groups->set("cadditem", "");
    groups->set("storedvalues", "sifkornivo=THIS.PARENT.sifkornivo");
    addMember("Lookup_kornivo", groups);
    const ObjectPtr pair = constructObject("snimi_odu");
    addMember("Snimi_odu1", pair);
    pair->member("snimi")->overrideMethod("Click", [this](Object&, Arguments& arguments) {
        save(arguments);
        return Value();
    });
    pair->member("odustajem")->overrideMethod("Click", [this](Object&, Arguments&) {
        call("Release");
        return Value();
    });

    UserFormLayout layout(*this);
    layout.addRow(permissions_);
    layout.addBox("Šifra vlasnika", owner_);
    if (auto* list = dynamic_cast<Control*>(groups.get()))
        layout.addBox("Primarna korisnička grupa", *list);
    layout.addRow(group_);
    if (auto* buttons = dynamic_cast<Control*>(pair.get()))
        layout.addRow(*buttons);
}

bool ed_permissions::Init() {
    if (!zebform::Init())
        return false;
    const cursors::CursorPtr folder = cursors::cursorOf(Name(folders));
    const Value owner = folder->value(folder->field(Name("owner_id")));
    owner_.setValue(owner);
    owner_.setEnabled(requireSessionObject().get("nadmin") == Value(1));

    // The groups of the owner shown now; they are not read again when an administrator types another.
    const Private ownerCode("pcowner_id", owner);
    Object& groups = *member("Lookup_kornivo");
    groups.set("cselect",
               RemoveChr13("SELECT kornivo.naziv AS naziv_kornivo, grupuser.sifkornivo\r\n"
                           "FROM grupuser LEFT JOIN kornivo ON grupuser.sifkornivo = kornivo.sifkornivo\r\n"
                           "WHERE grupuser.sifkorisnika = ?pcowner_id"));
    groups.call("Requery");
    groups.set("Value", folder->value(folder->field(Name("naziv_kornivo"))));
    group_.setValue(folder->value(folder->field(Name("sifkornivo"))));
    return true;
}

void ed_permissions::save(Arguments& arguments) {
    const QString rights = permissions_.chosen();
    const QString owner = owner_.value().textOrEmpty();
    const bool known = userExists(owner);
    const cursors::SelectedArea folder(Name(permissions_.cpermissions.section(u'.', 0, 0)));
    if (known) {
        const cursors::CursorPtr row = cursors::cursorOf();
        row->replace({{row->field(Name("owner_id")), owner},
                      {row->field(Name("permissions")), rights},
                      {row->field(Name("sifkornivo")), group_.value()}});
        callInherited(arguments);
    } else {
        dialog("Pogrešna šifra korisnika !");
    }
    call("Release");
}

} // namespace kelo
