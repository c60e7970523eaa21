// The commands and functions through which scripts use the screen.

#include "platform/core/format.h"
#include "platform/expr/session.h"
#include "platform/script/command.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/form_set.h"
#include "platform/ui/main_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shortcut_menu.h"
#include "platform/ui/wait.h"

namespace kelo::ui {
namespace {

std::chrono::milliseconds durationOf(const Decimal& seconds) {
    constexpr int longest = 24 * 60 * 60;
    return std::chrono::milliseconds((std::min<Decimal>(seconds, longest) * 1000).toInt64());
}

template <void (*act)()>
Action parseBare(Tokens&) {
    return act;
}

struct Wait {
    Expression text;
    Expression seconds;
    Expression target;
    bool goesOn = false;

    void operator()() const {
        const QString message =
            text.isNull() ? "Pritisnite bilo koju tipku ..." : displayText(text.evaluate(), settings());
        if (goesOn)
            return showWait(message);
        const auto limit =
            seconds.isNull() ? std::nullopt : std::optional(durationOf(seconds.evaluate().number()));
        const std::optional<Key> key = message.isEmpty() ? waitForKey(limit) : waitMessage(message, limit);
        if (!target.isNull())
            target.assign(key && !key->character().isNull() ? QString(key->character()) : QString());
    }
};

Action parseWait(Tokens& tokens) {
    Wait wait;
    while (!tokens.atEnd()) {
        if (tokens.accept("NOWAIT"))
            wait.goesOn = true;
        else if (tokens.accept("TIMEOUT"))
            wait.seconds = Expression::parse(tokens);
        else if (tokens.accept("TO"))
            wait.target = Expression::parseTarget(tokens);
        else if (tokens.accept("WINDOW") || tokens.accept("NOCLEAR"))
            continue;
        else if (wait.text.isNull())
            wait.text = Expression::parse(tokens);
        else
            tokens.fail();
    }
    return wait;
}

/// What the form's or the set's Unload returned; false while it lives.
Value resultOf(const ObjectPtr& shown) {
    if (const auto* form = qobject_cast<Form*>(shown.get()))
        return form->result();
    const auto* set = qobject_cast<FormSet*>(shown.get());
    return set ? set->result() : Value();
}

struct DoForm {
    NameOperand name;
    std::vector<Expression> arguments;
    Expression holder;
    Expression target;
    bool shows = true;

    void operator()() const {
        ObjectPtr form;
        Expression::callWith(arguments, [&](Arguments& values) {
            form = runForm(name.evaluate(), values, false);
            return Value();
        });
        if (!holder.isNull())
            holder.assign(form);
        if (form && shows)
            form->call("Show");
        if (!target.isNull())
            target.assign(resultOf(form));
    }
};

Action parseDoForm(Tokens& tokens) {
    DoForm command{.name = NameOperand::parse(tokens)};
    while (!tokens.atEnd()) {
        if (tokens.at("WITH"))
            command.arguments = parseWithArguments(tokens);
        else if (tokens.accept("NAME"))
            command.holder = Expression::parseTarget(tokens);
        else if (tokens.accept("TO"))
            command.target = Expression::parseTarget(tokens);
        else if (tokens.accept("NOSHOW"))
            command.shows = false;
        else
            tokens.fail();
    }
    return command;
}

Action parseOnKey(Tokens& tokens) {
    const Key key = Key::named(tokens.takeRaw());
    const Action command = tokens.atEnd() ? Action() : parseCommand(tokens);
    return [=] { setHotKey(key, command); };
}

Action parseOnShutdown(Tokens& tokens) {
    const Action command = tokens.atEnd() ? Action() : parseCommand(tokens);
    return [=] { mainWindow().onShutdown = command; };
}

Action parseKeyboard(Tokens& tokens) {
    const Expression text = Expression::parse(tokens);
    return [text, clears = tokens.accept("CLEAR")] {
        const std::vector<Key> typed = Key::sequence(text.evaluate().text());
        if (clears)
            clearTypeAhead();
        for (const Key key : typed)
            typeAhead(key);
    };
}

int inkey(std::optional<Decimal> seconds) {
    const std::optional<Key> key =
        !seconds ? readKey()
                 : waitForKey(seconds->isZero() ? std::nullopt : std::optional(durationOf(*seconds)));
    return key ? key->code : 0;
}

/// After the text: the flags and the title in any order, then the time limit.
BoxAnswer messageBoxOf(Arguments& arguments) {
    if (arguments.empty())
        detail::failArgumentCount("MESSAGEBOX");
    BoxOptions options;
    std::vector<int> numbers;
    for (const Value& argument : std::span(arguments).subspan(1)) {
        if (argument.isText())
            options.title = argument.text();
        else
            numbers.push_back(argument.toInt());
    }
    numbers.resize(2);
    options.buttons = static_cast<BoxButtons>(numbers[0] & 0x7);
    options.icon = static_cast<BoxIcon>(numbers[0] & 0x70);
    options.defaultButton = ((numbers[0] >> 8) & 3) + 1;
    options.milliseconds = numbers[1];
    return messageBox(displayText(arguments[0], settings()), options);
}

int shortcutMenuOf(const QStringList& captions) {
    std::vector<MenuItem> items;
    for (const QString& caption : captions)
        items.push_back({.caption = caption});
    return showShortcutMenu(items);
}

void doEvents() {
    EventLoop(EventLoop::Purpose::Pause).run(std::chrono::milliseconds(0));
}

/// Shows a message in the wait window, waiting for a key unless told not to.
KELO_COMMAND("WAIT", parseWait);
/// Takes the wait window away.
KELO_COMMAND("WAIT CLEAR", parseBare<clearWait>);
/// Runs the event loop until CLEAR EVENTS.
KELO_COMMAND("READ EVENTS", parseBare<readEvents>);
/// Ends the READ EVENTS that runs.
KELO_COMMAND("CLEAR EVENTS", parseBare<clearEvents>);
/// Handles the events that are waiting.
KELO_COMMAND("DOEVENTS", parseBare<doEvents>);
/// Opens a form by name, with arguments.
KELO_COMMAND("DO FORM", parseDoForm);
/// Keeps an event's built-in behaviour from following the running method.
KELO_COMMAND("NODEFAULT", parseBare<preventDefault>);
/// Clears every hot key set by ON KEY LABEL.
KELO_COMMAND("ON KEY", parseBare<clearHotKeys>);
/// Sets the command that a key runs, or clears it.
KELO_COMMAND("ON KEY LABEL", parseOnKey);
/// Sets the command that runs when the program is asked to close.
KELO_COMMAND("ON SHUTDOWN", parseOnShutdown);
/// Puts keys into the type-ahead buffer, as if they were typed.
KELO_COMMAND("KEYBOARD", parseKeyboard);
/// Empties the type-ahead buffer.
KELO_COMMAND("CLEAR TYPEAHEAD", parseBare<clearTypeAhead>);

/// The main window.
KELO_BUILT_IN("_SCREEN", [] { return &mainWindow(); });
/// Shows a message box and returns the button that was pressed.
KELO_BUILT_IN("MESSAGEBOX", messageBoxOf);
/// Shows a shortcut menu of the captions and returns the chosen one's number, or 0.
KELO_BUILT_IN("SHORTCUTMENU", shortcutMenuOf);
/// The code of the last key pressed.
KELO_BUILT_IN("LASTKEY", lastKey);
/// The code of the next key in the type-ahead buffer, waiting for it a number of seconds, or 0.
KELO_BUILT_IN("INKEY", inkey);

} // namespace
} // namespace kelo::ui
