/*
 * Edits a grid's column set-up in a round trip through text. `Init` asks the wrapper for its init
 * string, splits it into the rows of an in-memory cursor and binds the list and the controls to
 * that cursor; `makeinitstring` joins the rows into a string again and has the wrapper apply it.
 * The cursor must be filled before the list and the bindings, which find it by alias. Its fields
 * are read and written by position, so the field list, the filling and the joining have to change
 * together.
 */
#include "kelo_class/jgrid/jsvojstva.h"

#include "kelo_class/jgrid/column_setup.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/ui/data_grid/cell_text.h"

#include <QBoxLayout>
#include <QFormLayout>

namespace kelo {
namespace {

using tables::FieldType;

constexpr const char* settingsAlias = "cgridsett";
// The option group numbers its buttons from 1, so a stored 0 would have no button. It is shown as
// 8, "Ništa", and turned back into 0 when the string is written.
constexpr int noAggregate = 8; // how the dialog shows Aggregate::None

// The order is part of the stored format: button 2, "Sum", stands for the aggregate number 2 in
// the init string.
const char* const aggregateCaptions[] = {"Count", "Sum", "Avg", "Min", "Max", "Stdev", "vCount", "Ništa"};
// Runs parallel to `textProperties`: the same index gives the caption of an edit box and the
// wrapper's property behind it.
const char* const textCaptions[] = {"Naslov lijevo", "Naslov centar", "Naslov desno", "Podnožje lijevo",
                                    "Podnožje centar"};
const char* const textProperties[] = {"chederstringl", "chederstringc", "chederstringr", "cfooterstringl",
                                      "cfooterstringc"};

// Positions count from 0 in this order: 1 is `lvisible`, 3 `ckey`, 5 `nWidth`, 8 `cFormat`. A
// field put in between shifts the numbers used below.
tables::Fields settingsFields() {
    return {{.name = "itip", .type = FieldType::Integer},
            {.name = "lvisible", .type = FieldType::Logical},
            {.name = "lpvisible", .type = FieldType::Logical},
            {.name = "ckey", .width = 30},
            {.name = "ccaption", .width = 50},
            {.name = "nWidth", .type = FieldType::Numeric, .width = 15},
            {.name = "ifunkcija", .type = FieldType::Integer},
            {.name = "cGprefix", .width = 50},
            {.name = "cFormat", .width = 30}};
}

cursors::Cursor& settingsCursor() {
    // Dereferenced without a check, so `fillSettings` must have run before.
    return *cursors::WorkAreas::current().get(settingsAlias);
}

QString padded(const QString& text, int width) {
    // Fills up with blanks and also cuts what is longer: with width 5, "ab" gets three blanks and
    // "abcdefg" becomes "abcde".
    return text.leftJustified(width, u' ', true);
}

/// A label over the control, in a column of the layout.
template <typename T>
T& labelled(Object& owner, QFormLayout& layout, const QString& name, const QString& caption) {
    auto& control = owner.add<T>(name);
    layout.addRow(caption, control.widget());
    return control;
}

} // namespace

jsvojstva::jsvojstva() : pages_(add<zebpageframe>("pgf")), list_(pages_.page(1).add<sgrid>("lista")) {
    setCaption("Svojstva");
    windowType = modal;
    setAutoCenter(true);
    borderStyle = fixedDialog;
    pages_.page(1).setCaption("Kolone");
    pages_.page(2).setCaption("Parametri");

    Page& columns = pages_.page(1);
    auto* columnsLayout = new QVBoxLayout(columns.surface());
    columnsLayout->addWidget(list_.widget(), 1);
    auto* below = new QHBoxLayout;
    columnsLayout->addLayout(below);
    auto& functions = columns.add<zeboptiongroup>("opgfunkcija");
    functions.setButtonCount(8);
    for (int number = 1; number <= 8; ++number)
        functions.button(number).setCaption(aggregateCaptions[number - 1]);
    auto* functionBox = new QFormLayout;
    functionBox->addRow("Funkcija", functions.widget());
    below->addLayout(functionBox);
    auto* fields = new QFormLayout;
    below->addLayout(fields, 1);
    labelled<zebtextbox>(columns, *fields, "txtprefix", "Total naslov");
    labelled<zebtextbox>(columns, *fields, "txtcaption", "Naslov kolone");
    auto& formats = labelled<zebcombobox>(columns, *fields, "cboformat", "Format");
    for (const QString& format : data_grid::displayFormats())
        formats.AddItem(format);

    Page& parameters = pages_.page(2);
    auto* parametersLayout = new QFormLayout(parameters.surface());
    for (int text = 0; text < 5; ++text)
        texts_[text] = &labelled<zebeditbox>(parameters, *parametersLayout, QString("edt%1").arg(text + 1),
                                             textCaptions[text]);

    auto& save = add<zebcommandbutton>("cmdspremi");
    save.setCaption("Spremi");
    // The write-back comes before the release because it still reads the edit boxes and `orefer`.
    save.after("Click", [this] {
        call("makeinitstring");
        Release();
    });
    auto& cancel = add<zebcommandbutton>("cmdodustajem");
    cancel.setCaption("Odustajem");
    cancel.after("Click", [this] { Release(); });
    auto* layout = new QVBoxLayout(surface());
    layout->addWidget(pages_.widget(), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save.widget());
    buttons->addWidget(cancel.widget());
    layout->addLayout(buttons);
    setWidth(760);
    setHeight(520);
}

jgrid& jsvojstva::wrapper() const {
    // A cast to a reference throws when the type does not match, so this relies on `Init` having
    // accepted `orefer`.
    return dynamic_cast<jgrid&>(*orefer);
}

bool jsvojstva::Init(const ObjectPtr& oreferArgument) {
    orefer = oreferArgument;
    // The cast also gives null for a null reference, so a missing wrapper refuses the form just as
    // an object of another class does.
    if (!dynamic_cast<jgrid*>(orefer.get()))
        return false;
    if (!zebform::Init())
        return false;
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // Remembered so that the caller's work area is selected again at the end, whatever the steps
    // between have selected.
    const int selected = areas.selected();
    fillSettings();

    buildList();
    Page& columns = pages_.page(1);
    const std::pair<const char*, const char*> bindings[] = {{"opgfunkcija", "ifunkcija"},
                                                            {"txtprefix", "cGprefix"},
                                                            {"txtcaption", "ccaption"},
                                                            {"cboformat", "cFormat"}};
    for (const auto& [control, field] : bindings) {
        Object& bound = *columns.member(control);
        // Gives for instance `cgridsett.ifunkcija`, so the control works on the field of the row
        // that the list stands on.
        bound.set("ControlSource", QString(settingsAlias) + "." + field);
        // What reaches the row shows in the list too.
        bound.after("InteractiveChange", [this] { list_.Refresh(); });
        bound.after("Valid", [this] { list_.Refresh(); });
    }
    for (int text = 0; text < 5; ++text)
        texts_[text]->setValue(wrapper().get(textProperties[text]));
    areas.select(selected);
    return true;
}

void jsvojstva::fillSettings() {
    QString code = wrapper().call("genjgridcode").textOrEmpty();
    // Takes off the end of the last entry; in the form that `makeinitstring` writes, that is the
    // semicolon and the carriage return.
    code.chop(2);
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    // The cursor of an earlier dialog may still hold the alias, and its rows must not mix with the
    // new ones.
    areas.close(settingsAlias);
    cursors::Cursor& rows =
        *areas.open(tables::Table::inMemory(settingsFields()), settingsAlias, areas.lowestFree());
    const tables::RecordLayout& layout = rows.layout();
    for (QString entry : jgrid_setup::entriesOf(code)) {
        entry.remove(u'\r').remove(u'\n');
        const jgrid_setup::ColumnSetup setup = jgrid_setup::readEntry(entry);
        // Any text that does not begin with `.T.`, in either case, counts as hidden. Both
        // visibility fields start from this one flag.
        const bool visible = setup.visibility.toUpper().startsWith(".T.");
        const int aggregate = jgrid_setup::wholeNumber(setup.aggregate);
        rows.append({{0, 1},
                     {1, visible},
                     {2, visible},
                     {3, setup.key.left(layout.field(3).width)},
                     {4, setup.caption.left(layout.field(4).width)},
                     {5, jgrid_setup::wholeNumber(setup.width)},
                     {6, aggregate == 0 ? noAggregate : aggregate},
                     {7, setup.prefix.left(layout.field(7).width)},
                     {8, setup.format.left(layout.field(8).width)}});
    }
    // Appending moves through the rows; the list and the controls are to start on the first
    // column's row.
    rows.goTop();
}

void jsvojstva::buildList() {
    list_.cRecordSource = settingsAlias;
    list_.cInitGridString =
        "cgridsett.lvisible#Vidljivost#80;cgridsett.lpvisible#Vidljivost P.#80;"
        "cgridsett.ckey#Polje#80;cgridsett.ccaption#Naslov polja#160;"
        "cgridsett.ifunkcija#Funkcija#60;cgridsett.cFormat#Format#80;cgridsett.nWidth#Širina#60";
    list_.Init();
    // Only the visibility and the key are changed in the list itself.
    list_.setReadOnly(false);
    // The columns exist only after the list's `Init`, in the order of `cInitGridString`: place 0
    // is `lvisible` and place 2 is `ckey`. An entry added before them would move the editable
    // places.
    const std::vector<Column*> columns = list_.columns();
    for (size_t place = 0; place < columns.size(); ++place)
        columns[place]->setReadOnly(place != 0 && place != 2);
    // The controls below show the row that the list stands on.
    list_.after("AfterRowColChange", [this] { pages_.page(1).Refresh(); });
    list_.Refresh();
}

// Each row becomes one entry of seven parts. A visible column `iznos` with the caption "Iznos",
// width 80 and button 2 gives `.T.#iznos#Iznos#80#2#`, then the prefix filled to 50 characters,
// `#`, the format filled to 30, and the semicolon with a carriage return.
void jsvojstva::makeinitstring() {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const int selected = areas.selected();
    cursors::Cursor& rows = settingsCursor();
    QString code;
    for (rows.goTop(); !rows.isPastLast(); rows.skip()) {
        if (rows.value(6).toInt() == noAggregate)
            rows.setValue(6, 0);
        code += QString("%1#%2#%3#%4#%5#%6#%7;\r")
                    .arg(rows.value(1).isTrue() ? ".T." : ".F.", rows.value(3).text().trimmed(),
                         rows.value(4).text().trimmed())
                    .arg(rows.value(5).number().truncated().toInt())
                    .arg(rows.value(6).toInt())
                    .arg(padded(rows.value(7).text(), 50), padded(rows.value(8).text(), 30));
    }
    jgrid& target = wrapper();
    // The page texts and the string must be in the wrapper before its `Init` runs, since that is
    // what applies the string.
    for (int text = 0; text < 5; ++text)
        target.set(textProperties[text], texts_[text]->value().textOrEmpty());
    target.jgridinitstring = code;
    target.call("Init");
    areas.select(selected);
}

KELO_CLASS(jsvojstva);

} // namespace kelo
