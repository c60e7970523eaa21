/*
 * Keeps the lines of a memo in a list box and mirrors them in `listvalue`. `Init` fills the box
 * from the memo expression and then builds `listvalue` from the box. Each button changes the box
 * first and runs `list2mem` after it, so `listvalue` is rebuilt whole and never edited in place.
 */
#include "kelo_class/kelo_class/listmemo.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <QGridLayout>

namespace kelo {

listmemo::listmemo() : list_(add<zeblistbox>("list")), entry_(add<zebtextbox>("addvalue")) {
    entry_.setMaxLength(30);
    auto* grid = new QGridLayout(surface());
    grid->setContentsMargins({});
    grid->addWidget(list_.widget(), 0, 0, 1, 3);
    grid->addWidget(entry_.widget(), 1, 0, 1, 3);
    grid->addWidget(addButton("cmdadd", "Dodaj", "add", [this] { addLine(); }), 2, 0);
    grid->addWidget(addButton("cmddel", "Briši", "delete", [this] { removeLine(); }), 2, 1);
    grid->addWidget(addButton("cmddelall", "Briši sve", "delete", [this] { removeAllLines(); }), 2, 2);
}

bool listmemo::Init() {
    call("mem2list");
    call("list2mem");
    return zebcontainer::Init();
}

void listmemo::mem2list() {
    // Cleared before the memo is looked at, so that an empty or null memo leaves an empty list and
    // not the former lines.
    list_.Clear();
    const Value memo = memovalue.isEmpty() ? Value::null() : evaluate(memovalue, *this);
    if (memo.isNull())
        return;
    // A line of blanks is as empty as one without any.
    for (const QString& line : splitWords(QString(memo.text()).remove(u'\n'), u"\r")) {
        if (!trimmed(line).isEmpty())
            list_.AddItem(line);
    }
}

void listmemo::list2mem() {
    listvalue.clear();
    // Items count from 1. The items "Milk" and "Tea" give "Milk\rTea\r".
    for (int index = 1; index <= list_.listCount(); ++index) {
        if (const QString line = trimmed(list_.List(index)); !line.isEmpty())
            listvalue += line + u'\r';
    }
}

QWidget* listmemo::addButton(const QString& name, const QString& caption, const QString& picture,
                             std::function<void()> action) {
    auto& button = add<zebcommandbutton>(name);
    button.setCaption(caption);
    button.setPictureFile(picture);
    button.after("Click", std::move(action));
    return button.widget();
}

void listmemo::addLine() {
    const QString line = trimmed(displayText(entry_.value(), settings()));
    if (!line.isEmpty()) {
        list_.AddItem(line);
        list_.setListIndex(list_.listCount());
        // The reset keeps the type of the entry: a number goes back to 0, anything else to empty
        // text.
        entry_.setValue(entry_.value().isNumber() ? Value(0) : Value(""));
        entry_.call("SetFocus");
        call("list2mem");
    }
    list_.call("Refresh");
}

void listmemo::removeLine() {
    // An index of 0 means that no line is selected, and then nothing is removed.
    if (list_.listIndex() > 0)
        list_.RemoveItem(list_.listIndex());
    call("list2mem");
}

void listmemo::removeAllLines() {
    list_.Clear();
    call("list2mem");
}

KELO_CLASS(listmemo);

} // namespace kelo
