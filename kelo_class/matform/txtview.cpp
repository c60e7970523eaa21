/*
 * Loads a text file into a read-only box that fills the window and prints the box's contents on
 * request. The path has to be set before initialisation, the one time the file is read.
 */
#include "kelo_class/matform/txtview.h"

#include "kelo_class/zeb_base/controls.h"
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/expr/registration.h"
#include "platform/ui/event_loop.h"

#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kelo {

KELO_CLASS(txtview);

txtview::txtview() : box_(add<zebeditbox>("editBox")) {
    setCaption("Pregled datoteke ");
    windowType = modal;
    auto& print = add<zebcommandbutton>("cmdispis");
    print.setCaption("Ispis");
    print.after("Click", [this] { call("ispis"); });
    auto& leave = add<zebcommandbutton>("cmdizlaz");
    leave.setCaption("Izlaz");
    // Lets Esc leave the window as well.
    leave.cancel = true;
    leave.after("Click", [this] { call("izlaz"); });
    // The layout gives the box the free space, and the stretch pushes both buttons to the right
    // edge.
    auto* column = new QVBoxLayout(surface());
    column->addWidget(box_.widget());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print.widget());
    buttons->addWidget(leave.widget());
    column->addLayout(buttons);
}

bool txtview::Init() {
    zebform::Init();
    setWindowState(maximized);
    box_.setFontName("Courier New");
    box_.setFontSize(8);
    box_.setReadOnly(true);
    // A blank path or a missing file leaves the box empty, and the form still opens.
    if (!ctxtfile.trimmed().isEmpty() && fileExists(ctxtfile.trimmed()))
        box_.setValue(decodeText(readFile(ctxtfile.trimmed())));
    return true;
}

void txtview::ispis() {
    QPrinter printer;
    QPrintDialog chooser(&printer, widget());
    // Cancelling the printer dialog ends here with nothing printed.
    if (runDialog(chooser) != QDialog::Accepted)
        return;
    // The text goes as it is, page after page, without a report around it.
    QTextDocument text;
    // The printout takes the font of the box.
    text.setDefaultFont(box_.edit().font());
    text.setPlainText(box_.edit().toPlainText());
    text.print(&printer);
}

} // namespace kelo
