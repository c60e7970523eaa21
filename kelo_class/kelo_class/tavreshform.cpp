/*
 * Prepares a form whose ribbon comes from a menu program. `Init` finds that program, extends the
 * session's search path, lets the command bar manager run the program, and only then starts the
 * base form and fills the font lists. Each step needs the one before it, and a failure returns
 * false.
 */
#include "kelo_class/kelo_class/tavreshform.h"

#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/rich_text/format_bar.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDatabase>

namespace kelo {
namespace {

constexpr const char* menuProgram = "Tavresh";

// The settings outlive the form, so the check keeps repeated openings from adding the same folder
// again.
void addToSearchPath(const QString& folder) {
    if (!settings().searchPath.contains(folder))
        settings().searchPath.append(folder);
}

/// A procedure that the program carries goes before a file.
std::optional<QString> findMenuProgram() {
    if (session().registry.findProcedure(menuProgram))
        return menuProgram;
    const QString fileName = withExtension(menuProgram, "prg");
    if (const auto file = findFile(fileName, settings().searchPath))
        return file;
    // The last resort is to ask the user. `ExistingFile` allows one existing file, so `front` has
    // an entry after acceptance; cancelling gives no program, and `Init` then returns false.
    QFileDialog dialog(nullptr, "Gdje je " + fileName + " ?", QDir::currentPath(), "Programi (*.prg)");
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runDialog(dialog) == QDialog::Accepted ? std::optional(dialog.selectedFiles().front())
                                                  : std::nullopt;
}

void fill(Object& list, const QStringList& items, const QString& selected) {
    for (const QString& item : items)
        list.call("AddItem", item);
    // `ListIndex` counts from 1: the third item has index 2 and gives 3. A missing item has index
    // -1 and gives 0.
    list.set("ListIndex", items.indexOf(selected) + 1);
}

} // namespace

tavreshform::tavreshform() {
    setWidth(900);
    setHeight(560);
    add<CommandBars>("cbm");
}

bool tavreshform::Init() {
    addToSearchPath(QCoreApplication::applicationDirPath());
    const std::optional<QString> program = findMenuProgram();
    if (!program || !manager())
        return false;
    const QString folder = withBackslash(folderOf(nativePath(*program)));
    addToSearchPath(folder + "NewIcons");
    addToSearchPath(folder + "Icons");

    manager()->RunMenuProgram(*program, "Ribbon");
    // The manager is looked up by name on each call, so it is checked again after the menu program
    // and the base `Init` have run.
    if (!zebform::Init() || !manager())
        return false;
    manager()->InitCommandBars();
    fillFontLists();
    return true;
}

CommandBars* tavreshform::manager() const {
    return dynamic_cast<CommandBars*>(member("cbm"));
}

void tavreshform::fillFontLists() {
    const ObjectPtr group = evaluate("THIS.Ribbon.tabHome.grpFont", *this).object();
    fill(*group->get("cboFontName").object(), QFontDatabase::families(), fontName());
    // The first size is taken as the selected one, so `usualFontSizes` must not be empty.
    fill(*group->get("cboFontSize").object(), usualFontSizes(), usualFontSizes().front());
}

KELO_CLASS(tavreshform);

} // namespace kelo
