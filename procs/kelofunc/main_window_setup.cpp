#include "procs/kelofunc/main_window_setup.h"

#include "platform/core/array.h"
#include "platform/core/format.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/main_window.h"
#include "procs/kelofunc/version_block.h"

#include <QCoreApplication>

namespace kelo {
namespace {

QString textVariable(const Name& name, const QString& otherwise) {
    const Value* value = variables().find(name);
    return value && value->isText() ? value->text() : otherwise;
}

QString programComments() {
    return valueAs<QString>(versionBlockTexts()->at(1)).value_or(QString());
}

QString programIcon() {
    return findFile(stemOf(QCoreApplication::applicationFilePath()) + ".png", {".\\Graphic"})
        .value_or(QString());
}

} // namespace

void main_w(const std::optional<QString>& caption, const std::optional<QString>& iconFile) {
    MainWindow& window = mainWindow();
    window.setBackColor(Decimal::parseLeading(textVariable("bojapozx", "12632256")).toInt());
    window.setPictureFile(textVariable("slikapozx", {}));
    if (window.closable)
        window.setVisible(false); // the frame changes only when the window is shown anew
    window.borderStyle = 3;
    window.closable = false;
    window.maxButton = window.minButton = window.movable = window.controlBox = true;
    window.helpContextId = 1;
    window.setIconFile(iconFile ? *iconFile : programIcon());
    window.setCaption(caption ? *caption : programComments());
    window.setWindowState(Form::maximized);
    window.setVisible(true);

    if (!window.member("statusbox"))
        window.addMember("statusbox", constructObject("statusbox"));
    if (auto* box = dynamic_cast<Control*>(window.member("statusbox")))
        placeStatusBox(*box);
    repaintWindows();
}

void main_w1() {
    const QString caption = textVariable("ccaption", programComments()) + QString(10, u' ') +
                            "Komintent: " + trimmed(evaluate("sektor.firma").text()) + "( " +
                            displayText(evaluate("sektor.godina_obr"), settings()) + ")";
    Object* menu = mainMenuObject();
    (menu ? *menu : mainWindow()).set("Caption", caption);
}

void placeStatusBox(Control& box) {
    const QSize area = mainWindow().surface()->size();
    box.Move(2, area.height() - 30, area.width() - 2);
}

Object* mainMenuObject() {
    const Value* menu = variables().find("oglmenu");
    return menu && menu->isObject() && !menu->object()->isReleased() ? menu->object().get() : nullptr;
}

KELO_PROCEDURE(main_w);
KELO_PROCEDURE(main_w1);

} // namespace kelo
