/*
 * Keeps a tree control and a cursor of folder rows in step. `filltree` builds the nodes from the
 * rows, a click moves the cursor to the clicked folder, and the commands change the cursor and
 * then call a hook in which the holding form can save. Every operation looks up the cursor and its
 * field numbers afresh through `FolderFields`, so the cursor `calias` must be open before `Init`.
 * Keys are compared trimmed but with letter case kept.
 */
#include "kelo_class/kelo_class/treecontainer.h"

#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "platform/cursors/export/export.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/file_dialog.h"
#include "procs/kelofunc/guid.h"
#include "procs/kelofunc/input_box.h"
#include "procs/kelofunc/session_object.h"

#include <QBoxLayout>

namespace kelo {
namespace {

// The images of the tree
constexpr int folderImage = 1;
constexpr int openFolderImage = 2;
constexpr int topLevelImage = 3;

using cursors::CursorPtr;

QString keyText(const Value& value) {
    return trimmed(value.textOrEmpty());
}

// A value that is not a number gives an empty text, so the node's tag becomes just a comma.
QString numberText(const Value& value) {
    return value.isNumber() ? value.number().normalized().toString() : QString();
}

/// The report of a row that has no place in the tree.
QString misplaced(const QString& key, const QString& parent) {
    return "Greška u čvoru " + key + "\n Parent " + parent;
}

/// The folder rows as the tree reads them, with the field numbers of the container's names.
struct FolderFields {
    explicit FolderFields(const treecontainer& tree)
        : rows(cursors::cursorOf(Name(tree.calias))), key(rows->field(Name(tree.nodekeyfild))),
          parent(rows->field(Name(tree.parentnodekeyfild))), text(rows->field(Name(tree.treetextfild))),
          order(rows->findField(Name("nbar"))) {}

    QString keyOfRow() { return keyText(rows->value(key)); }
    QString parentOfRow() { return keyText(rows->value(parent)); }
    /// Moves to the first row whose trimmed key is this one; false, past the last row, when none has it.
    bool goToKey(const QString& wanted) {
        // Scans from the top and ignores the current position, so the first row wins if a key
        // occurs twice.
        for (rows->goTop(); !rows->isPastLast(); rows->skip())
            if (equalsExactly(keyOfRow(), wanted))
                return true;
        return false;
    }

    // Must stay the first member: members are initialised in the order of declaration, and the
    // field numbers below are read through it.
    CursorPtr rows;
    int key;
    int parent;
    int text;
    int order; // -1 without the field
};

QString signedInUser() {
    Object* settings = sessionObject();
    return settings ? settings->get("ckorisnik").textOrEmpty() : QString();
}

/// Nothing for a field that the cursor does not have.
void setIfPresent(cursors::Cursor& rows, const char* field, const Value& value) {
    // `findField` reports a missing field as -1, so 0 is a valid field number.
    if (const int number = rows.findField(Name(field)); number >= 0)
        rows.setValue(number, value);
}

} // namespace

KELO_CLASS(treecontainer);

/// What one deletion has met on its way down.
struct treecontainer::Walk {
    FolderFields fields;
    /// The rows below each folder, in the cursor's order.
    QHash<QString, std::vector<tables::RecordNumber>> children;
    // Keys already met, beginning with the deleted folder itself, so that a link back to it is
    // noticed too.
    QSet<QString> visited;
    // This and `failedWrite` keep just the first problem; `deletetree` shows them after the walk,
    // so no message interrupts it.
    std::optional<QString> loop;
    std::optional<QString> failedWrite;
};

treecontainer::treecontainer()
    : tree_(add<TreeView>("oleTree")), images_(construct<ImageList>()), labkey_(add<zeblabel>("labkey")) {
    addMember("oimagelist", images_);
    // The order fixes the image numbers, which count from 1: `folder` is 1, `folder-open` 2 and
    // `folder-root` 3, as the constants above expect.
    for (const char* picture : {"folder", "folder-open", "folder-root"})
        images_->Add(picture);
    tree_.setImageList(images_);
    tree_.after("NodeClick", [this] { nodeClicked(); });
    labkey_.setVisible(false);

    auto& command = add<zebcontainer>("command");
    addButton(command, "addf", "Novi folder", "add").after("Click", [this] { call("newf"); });
    // The question is asked here and not in `deletef`, so code that calls `deletef` directly
    // deletes without asking.
    addButton(command, "deletef", "Briši", "delete").after("Click", [this] {
        if (!tree_.selectedKey().isEmpty() && call("beforedeletef").isTrue())
            call("deletef");
    });
    addButton(command, "editf", "Izmjena", "edit").after("Click", [this] { call("renamef"); });
    addButton(command, "permissionsf", {}, {}).setCaption("Ovlasti");
    auto& exporting = addButton(command, "exportf", {}, "export");
    exporting.setCaption("Export");
    exporting.setVisible(false);
    exporting.after("Click", [this] { exportRows(); });
    auto& refresh = addButton(command, "refreshf", {}, {});
    refresh.setCaption("Refresh");
    refresh.setVisible(false);
    refresh.after("Click", [this] { call("filltree"); });

    auto* column = new QVBoxLayout(surface());
    column->setContentsMargins({});
    column->addWidget(tree_.widget(), 1);
    column->addWidget(command.widget());
    column->addWidget(labkey_.widget());
}

zebcommandbutton& treecontainer::addButton(Object& row, const QString& name, const QString& tip,
                                           const QString& picture) {
    auto& button = row.add<zebcommandbutton>(name);
    button.setToolTip(tip);
    button.setPictureFile(picture);
    // The cast is to a reference, so a row that is not a `Control` throws.
    auto& command = dynamic_cast<Control&>(row);
    // The first button creates the row's layout, and its leading stretch pushes the buttons to the
    // far end. Later calls reuse it, and the static cast below relies on the layout being a box
    // layout.
    if (!command.surface()->layout()) {
        auto* buttons = new QHBoxLayout(command.surface());
        buttons->setContentsMargins({});
        buttons->addStretch();
    }
    static_cast<QBoxLayout*>(command.surface()->layout())->addWidget(button.widget());
    return button;
}

bool treecontainer::Init() {
    call("filltree");
    tree_.call("SetFocus");
    return zebcontainer::Init();
}

void treecontainer::filltree() {
    FolderFields fields(*this);
    QStringList reports;
    {
        // Lives only for this inner block, so the batch ends before the reports are shown.
        const TreeView::Batch batch(tree_, fields.rows->recordCount());
        tree_.Clear();
        tree_.setImageList(images_);
        // Parents must come before their children. With the rows A (no parent), C (below B) and B
        // (below A), C is reported and left out, while B is added. The loop leaves the cursor past
        // its last row.
        for (fields.rows->goTop(); !fields.rows->isPastLast(); fields.rows->skip()) {
            TreeView::Node node{.key = fields.keyOfRow(),
                                .text = trimmedRight(fields.rows->value(fields.text).textOrEmpty()),
                                .expanded = true};
            // The tag is the order number and a comma, such as `3,`; `newf` writes the same form.
            if (fields.order >= 0)
                node.tag = numberText(fields.rows->value(fields.order)) + u',';
            const QString parent = fields.parentOfRow();
            if (parent.isEmpty()) {
                node.image = node.selectedImage = topLevelImage;
                node.bold = true;
            } else {
                node.image = folderImage;
                node.selectedImage = openFolderImage;
            }
            if (!tree_.addNode(parent, node))
                reports.append(misplaced(node.key, parent));
        }
    }
    // After the batch, so that the tree shows behind the messages.
    for (const QString& report : reports)
        messageBox(report);
}

void treecontainer::nodeClicked() {
    const QString key = tree_.selectedKey();
    // Both properties take the clicked folder's own key; `parentnodekey` is not the key of the
    // folder above it.
    nodekey = parentnodekey = key;
    cfullpath = tree_.FullPath(key);
    labkey_.setCaption(key);
    // Only the selected work area is restored; the folder cursor stays on the clicked row.
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    FolderFields(*this).goToKey(key);
}

void treecontainer::newf() {
    FolderFields fields(*this);
    const QString parent = tree_.selectedKey();
    TreeView::Node node{.image = folderImage, .selectedImage = openFolderImage, .expanded = true};
    int order = 0;
    if (parent.isEmpty()) {
        node.text = "Root";
    } else {
        node.text = rbInputBox("Novi", "Novi", "").textOrEmpty();
        // A blank answer ends the command before the tree or the cursor has changed.
        if (trimmed(node.text).isEmpty())
            return;
        // Finds the highest `nbar` among the folders with the same parent. Siblings with 1, 2 and
        // 5 give 5, and the new folder gets 6; without siblings, or without an `nbar` field, it
        // gets 1. A top-level folder skips this and keeps 0.
        for (fields.rows->goTop(); fields.order >= 0 && !fields.rows->isPastLast(); fields.rows->skip()) {
            const Value sibling = fields.rows->value(fields.order);
            if (equalsExactly(fields.parentOfRow(), parent) && sibling.isNumber())
                order = std::max(order, sibling.toInt());
        }
        ++order;
    }
    // Called by name, like the hooks. The key must be new to the cursor, because lookups stop at
    // the first match.
    node.key = call("newkey").textOrEmpty();
    node.tag = QString::number(order) + u',';
    tree_.addNode(parent, node);
    fields.rows->append({{fields.key, node.key},
                         {fields.parent, parent},
                         {fields.text, node.text},
                         {fields.rows->field(Name(nbarfild)), order}});
    call("afternewf");
    tree_.call("SetFocus");
    Refresh();
}

void treecontainer::renamef() {
    const QString key = tree_.selectedKey();
    if (key.isEmpty())
        return;
    const Value name = rbInputBox("", "Izmjena", tree_.node(key)->text);
    if (trimmed(name.textOrEmpty()).isEmpty())
        return;
    FolderFields fields(*this);
    // The scan goes on after a match, so every row with this key gets the name. It ends past the
    // last row, so `afterrenamef` cannot count on standing on the renamed folder.
    for (fields.rows->goTop(); !fields.rows->isPastLast(); fields.rows->skip())
        if (equalsExactly(fields.keyOfRow(), key))
            fields.rows->setValue(fields.text, name);
    call("afterrenamef");
    call("filltree");
}

void treecontainer::deletef() {
    const QString key = tree_.selectedKey();
    if (key.isEmpty())
        return;
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    // The node goes first. If the cursor has no row for the key, the method then ends without
    // marking anything or calling `afterdeletef`.
    tree_.removeNode(key);
    FolderFields fields(*this);
    if (!fields.goToKey(key))
        return;
    if (rstatusfild)
        setIfPresent(*fields.rows, "rstatus", 1);
    // The row of the selected folder is only marked above, not written; `deletetree` handles what
    // lies below and returns to this row, so the hook finds the cursor on it.
    call("deletetree", key);
    call("afterdeletef");
}

void treecontainer::deletetree(const QString& vpkey) {
    Walk walk{.fields = FolderFields(*this)};
    cursors::Cursor& rows = *walk.fields.rows;
    const bool onRow = !rows.isPastLast();
    const tables::RecordNumber start = onRow ? rows.recordNumber() : 0;
    // Groups the record numbers by parent in one pass before any row is changed, so the walk needs
    // no further scan and the writes cannot disturb this one.
    for (rows.goTop(); !rows.isPastLast(); rows.skip())
        walk.children[walk.fields.parentOfRow()].push_back(rows.recordNumber());
    walk.visited.insert(trimmed(vpkey));
    markBelow(trimmed(vpkey), walk);
    // Back on the deleted folder's row, which the holding form saves.
    if (onRow)
        rows.go(start);
    if (walk.failedWrite)
        dialog(" Podatak postoji promjena nije snimljena ! \n" + *walk.failedWrite, "Pazite", {" Ok "});
    if (walk.loop)
        messageBox(*walk.loop);
}

/// A folder that was met before closes a loop of parent links: it is reported and not entered again.
void treecontainer::markBelow(const QString& key, Walk& walk) {
    cursors::Cursor& rows = *walk.fields.rows;
    // `value` returns a copy, so the list stays valid through the recursion.
    const std::vector<tables::RecordNumber> below = walk.children.value(key);
    for (const tables::RecordNumber record : below) {
        // Needed on each round, because the recursive call leaves the cursor on a deeper row.
        rows.go(record);
        const QString child = walk.fields.keyOfRow();
        // If A holds B and B names A as a child, deleting A marks B, meets A again and reports it
        // with parent B. A second row with a key already met is skipped in the same way.
        if (walk.visited.contains(child)) {
            walk.loop = walk.loop.value_or(misplaced(child, key));
            continue;
        }
        walk.visited.insert(child);
        if (rstatusfild)
            setIfPresent(rows, "rstatus", 1);
        setIfPresent(rows, "korisnik", signedInUser());
        setIfPresent(rows, "tip_upd", "B");
        setIfPresent(rows, "datum_upd", DateTime::now());
        try {
            // A failed write does not stop the walk: the folders below are still marked and
            // written, and the first error is kept for the message.
            rows.update(true, false);
        } catch (const Error& error) {
            walk.failedWrite = walk.failedWrite.value_or(error.message);
        }
        // Goes down before the next sibling: with B and C below the deleted folder and D below B,
        // the order is B, D, C.
        markBelow(child, walk);
    }
}

Value treecontainer::returnprop(const QString& pcvrprop) {
    const QString key = tree_.selectedKey();
    if (sameName(pcvrprop, u"Key"))
        return key;
    if (sameName(pcvrprop, u"Text"))
        return key.isEmpty() ? QString() : tree_.node(key)->text;
    showWait(" POGREŠAN PARAMETAR ");
    return false;
}

QString treecontainer::newkey() {
    return GetGUID();
}

bool treecontainer::beforedeletef() {
    const QString question = "Brisanjem označene mape brišete i sve podatke u\n"
                             "toj mapi .Isto tako biti će obrisane i mape sa\n"
                             "podacima koje se nalaze unutar obrisane mape .\n"
                             "Sigurni ste da želite obrisati označenu mapu ?";
    // " Da " is the second answer, so only 2 allows the deletion.
    return dialog(question, "Pazite", {" Ne ", " Da "}) == 2;
}

void treecontainer::exportRows() {
    const auto chooser = create<CommonGetFileDialog>();
    // `cursorOf` gets no name here, so the export is not tied to `calias`. Nothing is written
    // unless the file dialog returns 1.
    if (chooser->Query(false) == 1)
        cursors::exportCursor(*cursors::cursorOf(), chooser->cfilename, cursors::ExportFormat::Table);
}

} // namespace kelo
