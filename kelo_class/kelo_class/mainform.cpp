#include "kelo_class/kelo_class/mainform.h"

#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"

namespace kelo {
namespace {

struct ThemeEntry {
    int theme;
    int colourScheme;
    const char* caption;
};

constexpr ThemeEntry themeEntries[] = {
    {0, 0, "Office XP Visual Theme "},
    {1, 0, " Office 2000 Visual Theme"},
    {2, 0, "Office 2003 Visual Theme"},
    {3, 0, "Windows XP Visual Theme"},
    {4, 0, "Office 2003 on Windows XP (Luna) Visual Theme"},
    {5, 0, "Visual Studio 2005 Visual Theme"},
    {6, 1, "Office 2007 Theme (Black)"},
    {6, 2, "Office 2007 Theme (Aqua)"},
    {6, 3, "Office 2007 Visual Theme (Silver)"},
    {7, 0, "Office 2007 Ribbon Visual Theme"},
};

bool goesWithColourScheme(int theme) {
    return theme > 5;
}

BarItem& themePad(MenuBar& menu) {
    if (auto* existing = dynamic_cast<BarItem*>(menu.member("mnuTheme")))
        return *existing;
    BarItem& pad = *menu.CreatePad("mnuTheme");
    pad.setCaption("\\<Theme");
    pad.Install();
    return pad;
}

void storeSetting(const QString& name, int value) {
    callProcedure("SaveSetting", value, name, false, true, true);
}

} // namespace

_mainform::_mainform() : cbm_(add<CommandBars>("cbm")) {
    setVisible(false);
    alwaysOnBottom = true;
}

bool _mainform::Init(const QString& cmenuname) {
    const QString stem = stemOf(cmenuname);
    cbm_.RunMenuProgram(stem, stem);
    cbm_.mainMenuName = cmenuname;
    cbm_.onMainWindow = true;
    cbm_.setOfficeFrame(false);
    cbm_.SetTheme(7, 2);
    cbm_.InitCommandBars();
    cbm_.setVisualTheme(5);
    mainWindow().setBackColor(backColor());
    for (const ThemeEntry& entry : themeEntries)
        call("addtheme", entry.theme, entry.colourScheme, entry.caption);
    return true;
}

void _mainform::addtheme(int nOfficeThema, int nOfficeColor, const QString& copisteme) {
    MenuBar* menu = cbm_.mainMenu();
    if (!menu) {
        messageBox("Glavni izbornik nije definiran");
        return;
    }
    BarItem& pad = themePad(*menu);
    BarItem& item = *pad.CreateItem(QString("mnuTheme%1").arg(pad.members().size() + 1));
    item.setCaption(QString("(%1) ").arg(nOfficeThema) + copisteme);
    item.command = QString("THISFORM.changetheme(%1, %2)").arg(nOfficeThema).arg(nOfficeColor);
    item.checkCondition = QString("THISFORM.cbm.VisualTheme = %1").arg(nOfficeThema);
    if (goesWithColourScheme(nOfficeThema))
        item.checkCondition += QString(" AND THISFORM.cbm.ColorScheme = %1").arg(nOfficeColor);
    item.Install();
}

void _mainform::changetheme(int nOfficeThema, int nOfficeColor) {
    const bool withScheme = goesWithColourScheme(nOfficeThema);
    cbm_.SetTheme(nOfficeThema, withScheme ? nOfficeColor : cbm_.colorScheme());
    cbm_.setOfficeFrame(withScheme);
    storeSetting("visualtheme", cbm_.visualTheme());
    storeSetting("colorscheme", cbm_.colorScheme());
    mainWindow().setBackColor(backColor());
}

KELO_CLASS(_mainform);

} // namespace kelo
