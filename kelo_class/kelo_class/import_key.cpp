/*
 * Turns a key expression given as text into a list of terms, then computes the key of a row from
 * them. The constructor parses the text, splits the tree at each + and checks the parts against
 * the allowed functions and the given fields; a breach throws, so no object comes from a refused
 * text. After that `of` works from the stored terms without parsing again, and `fitsLayout`
 * repeats the field check for rows of another layout.
 */
#include "kelo_class/kelo_class/import_key.h"

#include "platform/expr/error_handling.h"
#include "platform/expr/expression.h"

namespace kelo {
namespace {

constexpr qsizetype longestKey = 1000;

struct Allowed {
    const char* name;
    int leastArguments;
    int mostArguments;
};

/// The value-to-text functions of table keys.
constexpr Allowed allowedFunctions[] = {
    {"TRANSFORM", 1, 2}, {"STR", 1, 3},     {"DTOS", 1, 1}, {"DTOC", 1, 2},
    {"UPPER", 1, 1},     {"ALLTRIM", 1, 1}, {"PADL", 2, 3}, {"PADR", 2, 3},
};

const Allowed* allowed(const Name& name) {
    for (const Allowed& function : allowedFunctions) {
        if (name == Name(function.name))
            return &function;
    }
    return nullptr;
}

// Being noreturn, it lets callers use what they have just checked without an else branch, as
// `termOf` does with its function pointers.
[[noreturn]] void refuse(const QString& text, const QString& problem) {
    throw Error(errors::badArgument,
                QString("Ključ \"%1\" u datoteci za uvoz nije dozvoljen: %2. Uvoz nije napravljen.")
                    .arg(text, problem));
}

/// A part that is not text keeps its type in the key, so that 1 and "1" stay apart.
QString keyText(const Value& value) {
    switch (value.type()) {
    case Value::Type::Text: return value.text();
    case Value::Type::Number:
    case Value::Type::Currency: return u'N' + value.number().toString();
    case Value::Type::Date: return u'D' + value.date().toString(Qt::ISODate);
    case Value::Type::DateTime: {
        const DateTime moment = value.dateTime();
        // Milliseconds are kept, so that two moments within one second give different keys.
        return u'T' + moment.date().toString(Qt::ISODate) + moment.time().toString(Qt::ISODateWithMs);
    }
    case Value::Type::Logical: return value.logical() ? "LT" : "LF";
    default: return QString(value.typeLetter());
    }
}

} // namespace

ImportKey::ImportKey(const QString& text, const tables::RecordLayout& fields) : text_(text.trimmed()) {
    if (text_.isEmpty())
        refuse(text_, "prazan je");
    if (text_.size() > longestKey)
        refuse(text_.left(40) + "...", "predug je");
    Expression parsed;
    // A parse error is caught here and replaced, so the user reads the import message with the
    // key's text in it.
    if (const std::optional<Error> failure = attempt([&] { parsed = Expression(text_); }))
        refuse(text_, "nije izraz");
    collect(parsed.root(), fields);
}

void ImportKey::collect(const Node& node, const tables::RecordLayout& fields) {
    if (node.kind == Node::Kind::Binary && node.operation == Operator::Add) {
        // Left before right keeps the written order: a + b + c is parsed as (a + b) + c and yields
        // the terms a, b, c.
        collect(node.operands[0], fields);
        collect(node.operands[1], fields);
        return;
    }
    terms_.push_back(termOf(node, fields));
}

ImportKey::Term ImportKey::termOf(const Node& node, const tables::RecordLayout& fields) const {
    if (node.kind == Node::Kind::Identifier) {
        if (fields.find(node.name) < 0)
            refuse(text_, QString("polje %1 ne postoji").arg(node.name.upper()));
        return {.field = node.name};
    }
    if (node.kind != Node::Kind::Call)
        refuse(text_, "dijelovi su mu samo polja i funkcije spojeni s +");
    const Allowed* function = allowed(node.name);
    if (!function)
        refuse(text_, QString("funkcija %1 nije dozvoljena").arg(node.name.upper()));
    const int count = static_cast<int>(node.operands.size());
    // Each entry of the list needs at least one argument, so past this check `operands[0]` exists.
    if (count < function->leastArguments || count > function->mostArguments)
        refuse(text_, QString("funkcija %1 ima pogrešan broj argumenata").arg(node.name.upper()));
    // The first argument may be a call itself, whose term comes back with the inner calls already
    // listed: UPPER(ALLTRIM(x)) gives field x with ALLTRIM, then UPPER. A + inside a function is
    // refused, because this goes to `termOf` and not to `collect`.
    Term term = termOf(node.operands[0], fields);
    Call call{.function = findBuiltIn(node.name), .constants = {}};
    if (!call.function)
        refuse(text_, QString("funkcija %1 ne postoji").arg(node.name.upper()));
    for (int at = 1; at < count; ++at) {
        const Node& argument = node.operands[at];
        if (argument.kind != Node::Kind::Literal || !(argument.value.isNumber() || argument.value.isText()))
            refuse(text_, QString("argumenti funkcije %1 nakon prvoga su konstante").arg(node.name.upper()));
        call.constants.push_back(argument.value);
    }
    term.calls.push_back(std::move(call));
    return term;
}

bool ImportKey::fitsLayout(const tables::RecordLayout& fields) const {
    return std::ranges::all_of(terms_, [&](const Term& term) { return fields.find(term.field) >= 0; });
}

QString ImportKey::of(cursors::Cursor& row) const {
    QString key;
    for (const Term& term : terms_) {
        // The field is looked up by name for each row, so one key serves cursors whose fields
        // stand in a different order.
        Value value = row.value(row.field(term.field));
        for (const Call& call : term.calls) {
            // The result of one call becomes the first argument of the next, followed by that
            // call's constants.
            Arguments arguments{value};
            arguments.insert(arguments.end(), call.constants.begin(), call.constants.end());
            value = (*call.function)(arguments);
        }
        key += keyText(value);
    }
    return key;
}

} // namespace kelo
