#include "kelo_class/agrid/sgrid.h"

#include "kelo_class/agrid/cell_choice.h"
#include "kelo_class/agrid/cells.h"
#include "kelo_class/agrid/init_string.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/form.h"
#include "platform/ui/form_set.h"
#include "platform/ui/keyboard.h"

namespace kelo {
namespace {

using agrid::SourceKind;

constexpr const char* gridFont = "Ms San Serif";
constexpr int gridFontSize = 9;
constexpr int builtHeaderHeight = 29;
constexpr int enterKey = 13;
constexpr int alignedLeft = 0;
constexpr int alignedRight = 1;
constexpr int centred = 2;
constexpr int bothScrollBars = 3;

/// Adds each library that the program has to the open class libraries, unless it is there already.
void openClassLibraries(std::initializer_list<const char*> names) {
    QStringList& open = settings().classLibraries;
    for (const char* name : names) {
        const QString library = libraryNamed(LibraryKind::Classes, name);
        if (!library.isEmpty() && !open.contains(library, Qt::CaseInsensitive))
            open.append(library);
    }
}

SourceKind kindOfField(tables::FieldType type) {
    using tables::FieldType;
    switch (type) {
    case FieldType::Character:
    case FieldType::Varying: return SourceKind::Character;
    case FieldType::Memo:
    case FieldType::General: return SourceKind::Memo;
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Integer:
    case FieldType::Double: return SourceKind::Number;
    case FieldType::Date: return SourceKind::Date;
    case FieldType::Logical: return SourceKind::Logical;
    case FieldType::Currency:
    case FieldType::DateTime: break;
    }
    return SourceKind::Other;
}

SourceKind kindOfValue(const Value& value) {
    switch (value.type()) {
    case Value::Type::Text: return SourceKind::Character;
    case Value::Type::Number: return SourceKind::Number;
    case Value::Type::Date: return SourceKind::Date;
    case Value::Type::Logical: return SourceKind::Logical;
    default: return SourceKind::Other;
    }
}

/// The field that an expression is alone, as its cursor defines it; null for anything else.
const tables::Field* fieldNamedBy(const Node& node, const Name& recordSource) {
    const bool bare = node.kind == Node::Kind::Identifier;
    const bool qualified = node.kind == Node::Kind::Member && node.operands.size() == 1 &&
                           node.operands.front().kind == Node::Kind::Identifier;
    if (!bare && !qualified)
        return nullptr;
    const cursors::CursorPtr cursor =
        cursors::WorkAreas::current().find(qualified ? node.operands.front().name : recordSource);
    const int field = cursor ? cursor->findField(node.name) : -1;
    return field < 0 ? nullptr : &cursor->layout().field(field);
}

/// A memo is told by its field, since its value is a text like any other; a source that cannot be
/// evaluated now is of no type.
SourceKind kindOfSource(const Column& column, const Name& recordSource) {
    const Expression& source = column.source();
    if (source.isNull())
        return SourceKind::Other;
    if (const tables::Field* field = fieldNamedBy(source.root(), recordSource))
        return kindOfField(field->type);
    SourceKind kind = SourceKind::Other;
    attempt([&] { kind = kindOfValue(source.evaluate()); });
    return kind;
}

/// As the alias's structure defines it; 0 when the alias is not open or has no such field.
int fieldWidth(const QString& alias, const QString& field) {
    const cursors::CursorPtr cursor = cursors::WorkAreas::current().find(alias);
    const int position = cursor ? cursor->findField(field) : -1;
    return position < 0 ? 0 : cursor->layout().field(position).width;
}

/// A column binds its cells at once, and a source that cannot be read is an error there. So each is read
/// first, and the first that fails raises its error while the grid still shows what it showed.
void checkSources(const std::vector<agrid::ColumnEntry>& entries, const QString& recordSource) {
    // Without a cursor the columns bind nothing.
    if (recordSource.isEmpty())
        return;
    const cursors::SelectedArea selected{Name(recordSource)};
    for (const agrid::ColumnEntry& entry : entries)
        Expression(entry.source).evaluate();
}

} // namespace

sgrid::sgrid() {
    setDeleteMark(false);
    setHeaderHeight(0);
    setReadOnly(true);
    setVisible(false);
}

bool sgrid::Init() {
    call("gridini");
    return zebgrid::Init();
}

void sgrid::gridini(const Value& AG_ARS, const Value& AG_CNAME) {
    if (AG_ARS.isText())
        cRecordSource = AG_ARS.text();
    if (AG_CNAME.isText())
        cInitGridString = AG_CNAME.text();
    if (cRecordSource.isEmpty())
        cRecordSource = recordSource();
    const std::vector<agrid::ColumnEntry> entries = agrid::parseInitString(cInitGridString);
    if (entries.empty()) {
        // An alias that the owner names is shown, even without a set-up.
        if (!trimmed(cRecordSource).isEmpty() && !sameName(cRecordSource, recordSource()))
            setRecordSource(trimmed(cRecordSource));
        AutoFit();
        setVisible(true);
        return;
    }
    cInitGridString = agrid::cleanInitString(cInitGridString);
    checkSources(entries, trimmed(cRecordSource));
    openClassLibraries({"agrid", "ingrid"});

    setColumnCount(0);
    setRecordSource(trimmed(cRecordSource));
    setColumnCount(static_cast<int>(entries.size()));
    setFontName(gridFont);
    setFontSize(gridFontSize);
    setHeaderHeight(builtHeaderHeight);
    const std::vector<Column*> built = columns();
    for (size_t n = 0; n < entries.size(); ++n)
        buildColumn(*built[n], entries[n]);

    Refresh();
    setScrollBars(bothScrollBars);
    setVisible(true);
}

void sgrid::buildColumn(Column& column, const agrid::ColumnEntry& entry) {
    const QString alias = entry.alias(trimmed(cRecordSource));
    column.setControlSource(entry.source);
    column.setFontName(fontName());
    column.setFontSize(fontSize());
    column.setWidth(entry.widthFor(fieldWidth(alias, entry.fieldPart())));

    const SourceKind kind = kindOfSource(column, trimmed(cRecordSource));
    column.setAlignment(kind == SourceKind::Number ? alignedRight : alignedLeft);
    Header& header = *column.header();
    header.setCaption(entry.header());
    header.fontName = fontName();
    header.fontSize = fontSize();
    header.setAlignment(centred);

    const agrid::CellChoice choice =
        agrid::cellFor(kind, agrid::namesRecordSource(entry.source, cRecordSource), entry.checkBox);
    if (choice.className.isEmpty())
        return;
    const bool searchCell = choice.className == "ingrid";
    const ObjectPtr cell = constructObject(searchCell ? searchCellClass : choice.className);
    if (searchCell)
        cell->set("clocateexpression", entry.source);
    if (choice.gridRightClickFirst) {
        cell->overrideMethod("RightClick", [](Object& self, Arguments& arguments) {
            if (Grid* grid = agrid::gridOf(self))
                grid->call("RightClick");
            return Object::callInherited(arguments);
        });
    }
    column.RemoveObject("Text1");
    column.addMember("Text1", cell);
    column.setCurrentControlName("Text1");
    column.setSparse(!choice.inEveryRow);
}

bool sgrid::onLookupForm() {
    Form* owner = form();
    return owner && owner->hasProperty("LOOKUPOBJ");
}

bool sgrid::inLookupFormSet() {
    Form* owner = form();
    const FormSet* set = owner ? owner->formSet() : nullptr;
    return set && set->hasProperty("LOOKUPOBJ");
}

void sgrid::BeforeRowColChange(int nColIndex) {
    zebgrid::BeforeRowColChange(nColIndex);
    if (onLookupForm() && lastKey() == enterKey)
        form()->call("Release");
}

bool sgrid::handleKey(Key key) {
    if (!key.is("Enter") || !cursor())
        return zebgrid::handleKey(key);
    if (onLookupForm()) {
        form()->call("Release");
        return true;
    }
    if (zebgrid::handleKey(key))
        return true;
    // At the grid's last cell Enter moves nothing. In a form set opened as a lookup it counts as a move all
    // the same, so that the set's list hands the row back, or first clears its guard.
    if (!inLookupFormSet())
        return false;
    raise("BeforeRowColChange", {activeColumn()});
    return true;
}

void sgrid::AfterRowColChange(int nColIndex) {
    zebgrid::AfterRowColChange(nColIndex);
    auto* box = dynamic_cast<acheckbox*>(currentCellControl());
    Form* owner = form();
    if (box && owner && owner->activeControl() == box)
        box->noteRecord();
}

KELO_CLASS(sgrid);

} // namespace kelo
