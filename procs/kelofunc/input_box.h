#pragma once

#include "platform/ui/controls/label.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form.h"

namespace kelo {

struct InputBoxOptions {
    /// The box is centred unless both are given.
    std::optional<int> left;
    std::optional<int> top;
    // Of the text box
    QString format;
    QString inputMask;
    QString passwordChar;
};

/// Asks for one value, of the default's type: a text, date, number or currency amount. Returns a text without
/// its trailing blanks, and the type's empty value when the user gives up.
Value rbInputBox(const QString& prompt, const QString& title, const Value& defaultValue,
                 const InputBoxOptions& options = {});

namespace kelofunc {

class rbInputBox : public Form {
    Q_OBJECT
    Q_PROPERTY(kelo::Value xdefaultvalue MEMBER xdefaultvalue)
    Q_PROPERTY(kelo::Value xreturnvalue MEMBER xreturnvalue)
    Q_PROPERTY(kelo::Value xemptyvalue MEMBER xemptyvalue)

public:
    rbInputBox();

    Value xdefaultvalue;
    Value xreturnvalue;
    Value xemptyvalue;

    /// Prompt, title, default, left, top, format, input mask and password character.
    Q_INVOKABLE bool Init(kelo::Arguments& arguments);
    /// Hands the result to the procedure.
    Value Unload() override;

private:
    void finishWith(const Value& result);

    Label& prompt_;
    TextBox& entry_;
};

} // namespace kelofunc
} // namespace kelo
