/*
 * Builds the form set of the older document screen in code: a list form with two paged grids, one
 * bar above each, a totals box and a hidden options button, plus an edit form. The pieces are made
 * first and then handed to the form set, which from there treats the header grid as its list and
 * the two bars as its toolbars. Initialisation goes straight to the base with an empty fifth
 * argument.
 */
#include "kelo_class/matform/onetomany_v1.h"

#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/matform/addform.h"
#include "kelo_class/matform/older_ingrid.h"
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/expr/registration.h"
#include "platform/ui/controls/container.h"

namespace kelo {
namespace {

/// A page frame of two pages with these captions; the first page holds a grid of that name.
sgrid& addPagedGrid(Form& form, const QString& name, const QString& gridName, const QString& first,
                    const QString& second, QRect place) {
    auto& frame = form.add<zebpageframe>(name);
    frame.setPageCount(2);
    frame.Move(place.x(), place.y(), place.width(), place.height());
    frame.page(1).setCaption(first);
    frame.page(2).setCaption(second);
    auto& grid = frame.page(1).add<sgrid>(gridName);
    grid.searchCellClass = older::ingridClass;
    // The grid is inset from its frame: a frame of 720 by 220 holds a grid of 712 by 188.
    grid.Move(0, 0, place.width() - 8, place.height() - 32);
    return grid;
}

// The buttons stay members of the bar and are merely invisible; a name that the bar lacks, or that
// is no control, is passed over.
void hide(Object& bar, std::initializer_list<const char*> buttons) {
    for (const char* name : buttons)
        if (auto* button = dynamic_cast<Control*>(bar.member(name)))
            button->setVisible(false);
}

} // namespace

KELO_CLASS(onetomany_v1);

onetomany_v1::onetomany_v1() : matformset(Unbuilt{}) {
    Form& doc = addListForm(*this, "docform", "Dokument");
    doc.Move(0, 0, 720, 560);
    sgrid& header =
        addPagedGrid(doc, "Pageframe1", "zaglavlj", "Lista dokumenata", "Pregled", {0, 40, 720, 220});
    headerBar_ = &doc.add<rtool>("tool_zag");
    headerBar_->Move(0, 0, 360, 36);
    hide(*headerBar_, {"delete", "print", "copy"});
    linesBar_ = &doc.add<rtool>("tool_stav");
    linesBar_->Move(0, 264, 360, 36);
    hide(*linesBar_, {"trazi"});
    lines_ = &addPagedGrid(doc, "Pageframe2", "stavke", "Stavke", "Opcije računa", {0, 304, 720, 220});
    auto& total = doc.add<zebcontainer>("total");
    total.Move(480, 528, 240, 28);
    auto& label = total.add<zeblabel>("Label1");
    label.setCaption("UKUPNO");
    label.Move(0, 4, 80);
    total.add<zebtextbox>("ukupno").Move(88, 0, 140);
    auto& options = doc.add<zebcommandbutton>("Opcije");
    options.setCaption("Opcije");
    options.setVisible(false);
    // Comes last because it takes the finished list form, header grid and bars; the edit form is
    // created here, in the argument itself.
    takeRoles(doc, addEditForm(*this, "addEDIT"), header, {headerBar_, linesBar_});
}

bool onetomany_v1::Init(const Value& LOOKUPOBJ, const Value& LOOKUPTABLE, const Value& LOOKUPORDER,
                        const Value& LOOKUPFILTER) {
    return matformset::Init(LOOKUPOBJ, LOOKUPTABLE, LOOKUPORDER, LOOKUPFILTER, {});
}

} // namespace kelo
