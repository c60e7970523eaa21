/*
 * Evaluates an expression against the bytes of one given record. The constructor rewrites calls
 * that would ask the selected work area into special names, and evaluate passes a RecordFields
 * that answers to these and to the field names. The same word replacement serves to rename fields,
 * and usesOnly walks the parsed tree to see whether the record is enough.
 */
#include "platform/tables/record_expression.h"

namespace kelo::tables {
namespace {

// The built-in functions of these names ask the selected work area, so their calls become names that the
// record itself answers to.
constexpr const char* deletedName = "_this_record_deleted";
constexpr const char* numberName = "_this_record_number";

// Lives only for one evaluation, since it keeps a reference to the caller's record.
class RecordFields : public FieldSource {
public:
    explicit RecordFields(const RecordView& record) : record_(record) {}

    // The first name, the alias, is ignored, so any alias leads to this record. Fields are tried
    // before the special names, and an empty result says that the record has no such name.
    std::optional<Value> readField(const Name&, const Name& name) override {
        if (const int field = record_.layout.find(name); field >= 0)
            return record_.layout.read(record_.bytes, field, record_.memos);
        if (name.key() == QLatin1String(deletedName))
            return RecordLayout::isDeleted(record_.bytes);
        if (name.key() == QLatin1String(numberName))
            return record_.number;
        return std::nullopt;
    }

private:
    const RecordView& record_;
};

/// Offers each word to `replace`, which may take further tokens and returns what is to stand for them all.
QString withWordsReplaced(const QString& text, const std::function<QString(const Name&, Tokens&)>& replace) {
    QString result;
    qsizetype copied = 0;
    // Scanning ends at the first invalid token; the text from there on is copied unchanged, so a
    // malformed expression keeps its own error.
    for (Tokens tokens(text); !tokens.atEnd() && tokens.peek().kind != Token::Kind::Invalid;) {
        const Token token = tokens.take();
        const QString replacement = token.kind == Token::Kind::Word ? replace(token.text, tokens) : QString();
        if (replacement.isEmpty())
            continue;
        result += text.mid(copied, token.offset - copied) + replacement;
        // Skips all that was taken since the word began, including tokens taken by `replace`: in
        // "RECNO() > 5" copying resumes behind the closing parenthesis.
        copied = token.offset + tokens.textFrom(token.offset).size();
    }
    return result + text.mid(copied);
}

QString replaceRecordFunction(const Name& word, Tokens& tokens) {
    const auto abbreviates = [&](QStringView name) {
        // Names may be cut to four letters: "dele" and "recn" match, "del" and "deletes" do not.
        return word.key().size() >= 4 && name.startsWith(word.key());
    };
    const char* name = abbreviates(u"deleted") ? deletedName : abbreviates(u"recno") ? numberName : nullptr;
    // Looks ahead on a copy, so that a call with arguments, or a field that is merely named like
    // the function, leaves the caller's tokens where they were.
    Tokens ahead = tokens;
    if (!name || !ahead.accept("(") || !ahead.accept(")"))
        return {};
    tokens = ahead;
    return name;
}

bool usesOnly(const RecordLayout& layout, const Node& node) {
    switch (node.kind) {
    case Node::Kind::Identifier:
        return layout.find(node.name) >= 0 || node.name == deletedName || node.name == numberName;
    case Node::Kind::Member:
        // What stands before the dot must be a plain name, an alias; it is not compared with
        // anything, as evaluation ignores it as well.
        return node.operands[0].kind == Node::Kind::Identifier && layout.find(node.name) >= 0;
    case Node::Kind::Call:
        // A built-in call goes on to the check of its operands, so one foreign name deep in an
        // argument makes the whole expression fail.
        if (!node.builtIn)
            return false;
        [[fallthrough]];
    case Node::Kind::Literal:
    case Node::Kind::Unary:
    case Node::Kind::Binary:
    case Node::Kind::Choice:
        return std::ranges::all_of(node.operands,
                                   [&](const Node& operand) { return usesOnly(layout, operand); });
    default: return false;
    }
}

} // namespace

RecordExpression::RecordExpression(const QString& text)
    : expression_(withWordsReplaced(text, replaceRecordFunction)) {}

Value RecordExpression::evaluate(const RecordView& record) const {
    RecordFields fields(record);
    return expression_.evaluate(&fields);
}

bool RecordExpression::isSelfContained(const RecordLayout& layout) const {
    return isNull() || usesOnly(layout, root());
}

QString withFieldsRenamed(const QString& expression, const QHash<Name, QString>& newNames) {
    return withWordsReplaced(expression, [&](const Name& word, Tokens& tokens) {
        // A word before a parenthesis is a function name and stays, even when a renamed field has
        // the same name.
        return tokens.at("(") ? QString() : newNames.value(word);
    });
}

} // namespace kelo::tables
