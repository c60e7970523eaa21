#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/expr/session.h"
#include "platform/script/command.h"

// The SET commands of the session's settings, and SET(), which reads them back.

namespace kelo::script {
namespace {

struct DateForm {
    const char* name;
    DateOrder order;
    char16_t mark;
};

constexpr DateForm dateForms[] = {
    {"GERMAN", DateOrder::DayMonthYear, u'.'},  {"AMERICAN", DateOrder::MonthDayYear, u'/'},
    {"BRITISH", DateOrder::DayMonthYear, u'/'}, {"ANSI", DateOrder::YearMonthDay, u'.'},
    {"DMY", DateOrder::DayMonthYear, u'/'},     {"MDY", DateOrder::MonthDayYear, u'/'},
    {"YMD", DateOrder::YearMonthDay, u'/'},
};

struct Switch {
    const char* name;
    bool Settings::*member;
};

constexpr Switch switches[] = {
    {"AUTOINCERROR", &Settings::autoIncrementError},
    {"BELL", &Settings::bell},
    {"CENTURY", &Settings::century},
    {"CONFIRM", &Settings::confirm},
    {"CURSOR", &Settings::textCursor},
    {"DELETED", &Settings::hideDeleted},
    {"EXACT", &Settings::exact},
    {"EXCLUSIVE", &Settings::exclusive},
    {"HELP", &Settings::help},
    {"NEAR", &Settings::nearSeek},
};

struct Number {
    const char* name;
    int Settings::*member;
    int least;
    int most;
};

constexpr Number numbers[] = {
    {"DECIMALS", &Settings::decimals, 0, 18},
    {"ENGINEBEHAVIOR", &Settings::engineLevel, 70, 90},
    {"MEMOWIDTH", &Settings::memoWidth, 8, 8192},
    {"REPROCESS", &Settings::lockRetrySeconds, 0, 32000},
};

struct Mark {
    const char* name;
    QChar Settings::*member;
};

constexpr Mark marks[] = {
    {"MARK", &Settings::dateMark},
    {"POINT", &Settings::point},
    {"SEPARATOR", &Settings::separator},
};

template <typename Entry, size_t count>
const Entry* entryNamed(const Entry (&entries)[count], const QString& name) {
    const auto* found = std::ranges::find_if(entries, [&](const Entry& entry) { return name == entry.name; });
    return found == std::end(entries) ? nullptr : found;
}

[[noreturn]] void failValue(const char* setting) {
    throw Error(errors::badArgument, QString("Neispravna vrijednost za SET %1.").arg(setting));
}

Action parseNumber(Tokens& tokens, const Number& setting) {
    tokens.accept("TO");
    const Expression value = Expression::parse(tokens);
    tokens.accept("SECONDS");
    return [value, setting] {
        const int number = value.evaluate().toInt();
        if (number < setting.least || number > setting.most)
            failValue(setting.name);
        settings().*setting.member = number;
    };
}

Action parseMark(Tokens& tokens, const Mark& setting) {
    tokens.expect("TO");
    return [value = Expression::parse(tokens), setting] {
        const QString text = value.evaluate().text();
        if (text.size() != 1)
            failValue(setting.name);
        settings().*setting.member = text[0];
    };
}

Action parseSetting(Tokens& tokens) {
    const Tokens start = tokens;
    const QString name = tokens.take().text.toUpper();
    if (const Switch* setting = entryNamed(switches, name))
        return [setting, on = parseSwitch(tokens)] { settings().*setting->member = on; };
    if (const Number* setting = entryNamed(numbers, name))
        return parseNumber(tokens, *setting);
    if (const Mark* setting = entryNamed(marks, name))
        return parseMark(tokens, *setting);
    tokens = start;
    tokens.fail("nepoznata postavka");
}

Action parseDateForm(Tokens& tokens) {
    tokens.accept("TO");
    return [name = NameOperand::parse(tokens)] {
        const DateForm* form = entryNamed(dateForms, name.evaluate().toUpper());
        if (!form)
            failValue("DATE");
        settings().dateOrder = form->order;
        settings().dateMark = form->mark;
    };
}

Action parseNullDisplay(Tokens& tokens) {
    return [text = Expression::parse(tokens)] { settings().nullDisplay = text.evaluate().text(); };
}

Action parseHelpFile(Tokens& tokens) {
    return [file = NameOperand::parse(tokens)] { settings().helpFile = file.evaluate(); };
}

Action parseSearchPath(Tokens& tokens) {
    const NameOperand list = tokens.atEnd() ? NameOperand() : NameOperand::parse(tokens, {});
    return [list, additive = tokens.accept("ADDITIVE")] {
        QStringList folders = additive ? settings().searchPath : QStringList();
        for (const QString& folder : splitWords(list.evaluate(), u";,"))
            folders.append(folder.trimmed());
        settings().searchPath = folders;
    };
}

/// The program's libraries are always active, so naming one checks and records the name; the order
/// recorded decides which library's class a name that two libraries use stands for. A name that is given
/// twice stays once; one that no library has changes nothing.
template <LibraryKind kind, QStringList Settings::*active>
Action parseLibraries(Tokens& tokens) {
    std::vector<NameOperand> names;
    if (!tokens.atEnd() && !tokens.at("ADDITIVE"))
        names = parseList(tokens, [](Tokens& list) { return NameOperand::parse(list); });
    return [names, additive = tokens.accept("ADDITIVE")] {
        QStringList libraries = additive ? settings().*active : QStringList();
        for (const NameOperand& given : names) {
            const QString name = given.evaluate();
            const QString library = libraryNamed(kind, stemOf(name));
            if (library.isEmpty())
                throw Error(errors::notFound, QString("Datoteka %1 ne postoji.").arg(name));
            if (!libraries.contains(library))
                libraries.append(library);
        }
        settings().*active = libraries;
    };
}

Action parseKeyboardMode(Tokens& tokens) {
    const bool dos = tokens.accept("DOS");
    if (!dos)
        tokens.expect("WINDOWS");
    return [dos] { settings().dosKeys = dos; };
}

/// Of the forms with the present order, the first whose mark fits, else the last.
QString dateFormName() {
    const char* name = nullptr;
    for (const DateForm& form : dateForms) {
        if (form.order != settings().dateOrder)
            continue;
        name = form.name;
        if (form.mark == settings().dateMark)
            break;
    }
    return name;
}

Value readSetting(const QString& asked) {
    const QString name = asked.trimmed().toUpper();
    const Settings& current = settings();
    if (const Switch* setting = entryNamed(switches, name))
        return current.*setting->member ? "ON" : "OFF";
    if (const Number* setting = entryNamed(numbers, name))
        return current.*setting->member;
    if (const Mark* setting = entryNamed(marks, name))
        return QString(current.*setting->member);
    if (name == "DATE")
        return dateFormName();
    if (name == "NULLDISPLAY")
        return current.nullDisplay;
    if (name == "PATH")
        return current.searchPath.join(u';');
    if (name == "PROCEDURE")
        return current.procedureLibraries.join(u',');
    if (name == "CLASSLIB")
        return current.classLibraries.join(u',');
    if (name == "KEYCOMP")
        return current.dosKeys ? "DOS" : "WINDOWS";
    detail::failArgument("SET", 0);
}

/// Turns a setting ON or OFF, or sets its value (SET EXACT ON, SET DECIMALS TO 2).
KELO_COMMAND("SET", parseSetting);
/// Sets the date format.
KELO_COMMAND("SET DATE", parseDateForm);
/// Sets the text that shows in place of a null.
KELO_COMMAND("SET NULLDISPLAY TO", parseNullDisplay);
/// Sets the help file, or switches help off.
KELO_COMMAND("SET HELP TO", parseHelpFile);
/// Sets the folders in which files are searched for.
KELO_COMMAND("SET PATH TO", parseSearchPath);
/// Sets the keyboard to the DOS-compatible or the Windows mode.
KELO_COMMAND("SET KEYCOMP TO", parseKeyboardMode);
/// Sets the procedure libraries whose names scripts may call, or adds to them.
KELO_COMMAND("SET PROCEDURE TO", parseLibraries<LibraryKind::Procedures, &Settings::procedureLibraries>);
/// Sets the class libraries whose classes scripts may create, or adds to them.
KELO_COMMAND("SET CLASSLIB TO", parseLibraries<LibraryKind::Classes, &Settings::classLibraries>);
/// The value of a setting, as SET EXACT ON or SET DECIMALS TO gave it.
KELO_BUILT_IN("SET", readSetting);

} // namespace
} // namespace kelo::script
