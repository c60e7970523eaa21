#include "procs/kelofunc/input_box.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/controls/buttons.h"

namespace kelo {
namespace {

constexpr const char* resultVariable = "pxInputBox";

Value askWith(Arguments& arguments) {
    Private result(resultVariable, arguments.size() > 2 ? arguments[2] : Value(""));
    if (const ObjectPtr box = createObject("rbInputBox", arguments))
        box->call("Show", Form::modal);
    return result.value();
}

} // namespace

/// Asks for one value, of the default's type, and returns it.
KELO_PROCEDURE_AS("rbInputBox", askWith);
KELO_CLASS_AS("rbInputBox", kelofunc::rbInputBox);

Value rbInputBox(const QString& prompt, const QString& title, const Value& defaultValue,
                 const InputBoxOptions& options) {
    Arguments arguments{prompt,
                        title,
                        defaultValue,
                        toValue(options.left),
                        toValue(options.top),
                        options.format,
                        options.inputMask,
                        options.passwordChar};
    return askWith(arguments);
}

kelofunc::rbInputBox::rbInputBox() : prompt_(add<Label>("lblPrompt")), entry_(add<TextBox>("txtValue")) {
    windowType = modal;
    exclusive = true;
    borderStyle = fixedDialog;
    closable = minButton = maxButton = false;
    prompt_.setAlignment(1);
    entry_.century = 1;
    entry_.selectOnEntry = true;

    auto& ok = add<CommandButton>("cmdOk");
    ok.setCaption("Ok");
    ok.setPictureFile("ok");
    ok.setDefault(true);
    ok.after("Click", [this] { finishWith(entry_.value()); });
    auto& giveUp = add<CommandButton>("cmdCancel");
    giveUp.setCaption("Odustajem");
    giveUp.setPictureFile("cancel");
    giveUp.cancel = true;
    giveUp.after("Click", [this] { finishWith(xemptyvalue); });

    auto* column = new QVBoxLayout(surface());
    column->setSpacing(12);
    auto* entryRow = new QHBoxLayout;
    column->addLayout(entryRow);
    entryRow->addWidget(prompt_.widget());
    entryRow->addWidget(entry_.widget(), 1);
    entry_.setWidth(200);
    auto* buttonRow = new QHBoxLayout;
    column->addLayout(buttonRow);
    buttonRow->addStretch();
    buttonRow->addWidget(ok.widget());
    buttonRow->addWidget(giveUp.widget());
}

bool kelofunc::rbInputBox::Init(Arguments& arguments) {
    Arguments given = arguments;
    given.resize(8);
    const auto textAt = [&](size_t position, const char* otherwise) {
        return valueAs<QString>(given[position]).value_or(otherwise);
    };
    prompt_.setCaption(textAt(0, "Enter the value"));
    setCaption(textAt(1, "Input Box"));

    xdefaultvalue = given[2].isText() || given[2].isDate() || given[2].isNumber() ? given[2] : Value("");
    xreturnvalue = xdefaultvalue;
    xemptyvalue = Value::emptyOf(xdefaultvalue.type());
    if (given[3].isNumber() && given[4].isNumber())
        Move(given[3].toInt(), given[4].toInt());
    else
        setAutoCenter(true);

    entry_.setFormat(textAt(5, ""));
    entry_.setInputMask(textAt(6, ""));
    entry_.setPasswordChar(textAt(7, ""));
    entry_.setValue(xdefaultvalue);
    return true;
}

void kelofunc::rbInputBox::finishWith(const Value& result) {
    xreturnvalue = result;
    call("Release");
}

Value kelofunc::rbInputBox::Unload() {
    if (xreturnvalue.isText())
        xreturnvalue = trimmedRight(xreturnvalue.text());
    variables().assign(resultVariable, xreturnvalue);
    return xreturnvalue;
}

} // namespace kelo
