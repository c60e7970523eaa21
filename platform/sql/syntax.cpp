/*
 * Turns the text of one statement into a tree of Select, Insert, Update or Delete, without looking
 * at a table or a variable. The methods share one position, `tokens_`: a rule consumes the tokens
 * it recognises and leaves the rest to its caller, so the order of calls is the grammar.
 * Expressions descend from expression(), for OR, to primary(), each level asking the next for its
 * operands; brackets lead back to the top. Where one token cannot decide, a rule tries a copy of
 * `tokens_` and assigns it back only on a match. Errors leave through fail(), which is relied on
 * not to return.
 */
#include "platform/sql/syntax.h"

#include "platform/core/scoped.h"
#include "platform/expr/tokens.h"

// A parser for each rule of the dialect's grammar, by recursive descent over the expression tokens.

namespace kelo::sql {
namespace {

/// The words that end an expression or a name where an alias could stand.
bool isClauseWord(const Token& token) {
    // A clause word missing here would be swallowed as an alias: without WHERE in the list, `FROM
    // customers WHERE id = 1` would name the table "WHERE".
    static const QStringList words = {
        "FROM", "WHERE", "GROUP", "HAVING",   "ORDER", "UNION",    "INTO",      "JOIN",   "INNER",
        "LEFT", "RIGHT", "FULL",  "OUTER",    "ON",    "AS",       "SET",       "VALUES", "SELECT",
        "BY",   "ASC",   "DESC",  "AND",      "OR",    "NOT",      "LIKE",      "IN",     "BETWEEN",
        "IS",   "CROSS", "TOP",   "DISTINCT", "ALL",   "NOFILTER", "READWRITE", "WITH"};
    return token.kind == Token::Kind::Word && words.contains(token.text, Qt::CaseInsensitive);
}

class Parser {
public:
    explicit Parser(const QString& text) : tokens_(text) {}

    Statement statement() {
        Statement parsed = [&]() -> Statement {
            if (tokens_.accept("SELECT"))
                return *selectAfterKeyword();
            if (tokens_.accept("INSERT"))
                return insert();
            if (tokens_.accept("UPDATE"))
                return update();
            if (tokens_.accept("DELETE"))
                return remove();
            tokens_.fail("očekuje se SELECT, INSERT, UPDATE ili DELETE");
        }();
        // One statement per text: a semicolon may close it, but anything behind that is an error.
        tokens_.accept(";");
        tokens_.expectEnd();
        return parsed;
    }

private:
    // Statements

    SelectPtr selectAfterKeyword() {
        // The caller has already consumed SELECT, be it for a whole statement, a subquery, a
        // source or an INSERT. Depth is raised first and compared afterwards, which gives the same
        // limit as deeper(), where the comparison comes first.
        const Scoped depth(depth_, depth_ + 1);
        if (depth_ > maxDepth)
            tokens_.fail("upit je preduboko ugniježđen");
        auto select = std::make_shared<Select>();
        selectBody(*select);
        // The further queries are read by selectBody(), which knows no ORDER BY or INTO. Those
        // clauses after the last query therefore belong to the whole union and are kept in the
        // first Select.
        while (tokens_.accept("UNION")) {
            const bool all = tokens_.accept("ALL");
            // Only the queries after a UNION can stand in brackets; the SELECT of the first is
            // already consumed here.
            const bool bracketed = tokens_.accept("(");
            tokens_.expect("SELECT");
            auto next = std::make_shared<Select>();
            selectBody(*next);
            if (bracketed)
                tokens_.expect(")");
            select->unions.emplace_back(all, next);
        }
        if (tokens_.accept("ORDER")) {
            tokens_.expect("BY");
            select->orderBy = list<OrderItem>([&] {
                OrderItem item{expression()};
                if (tokens_.accept("DESC"))
                    item.descending = true;
                else
                    tokens_.accept("ASC");
                return item;
            });
        }
        // INTO comes last: an ORDER BY written behind it is not read here and ends as an error in
        // the caller.
        if (tokens_.accept("INTO")) {
            if (tokens_.accept("ARRAY")) {
                select->intoArray = tokens_.expectWord();
            } else {
                if (!tokens_.accept("CURSOR"))
                    tokens_.fail("očekuje se CURSOR ili ARRAY");
                select->intoCursor = tokens_.expectWord();
                // Both words are accepted in any order and number, and leave no trace in the tree.
                while (tokens_.accept("NOFILTER") || tokens_.accept("READWRITE")) {
                }
            }
        }
        return select;
    }

    void selectBody(Select& select) {
        select.distinct = tokens_.accept("DISTINCT");
        if (!select.distinct)
            tokens_.accept("ALL");
        // The count must be a literal number; a `?` parameter or an expression is refused.
        if (tokens_.accept("TOP")) {
            const Token count = tokens_.take();
            if (count.kind != Token::Kind::Literal || !count.value.isNumber())
                tokens_.fail("očekuje se broj");
            select.top = count.value.toInt();
        }
        select.items = list<SelectItem>([&] { return selectItem(); });
        // Each clause may be absent but the order is fixed. A WHERE behind GROUP BY stays unread,
        // and the caller fails on it.
        if (tokens_.accept("FROM"))
            select.from = sources();
        if (tokens_.accept("WHERE"))
            select.where = expression();
        if (tokens_.at("GROUP")) {
            tokens_.take();
            tokens_.expect("BY");
            select.groupBy = list<Expr>([&] { return expression(); });
        }
        if (tokens_.accept("HAVING"))
            select.having = expression();
    }

    SelectItem selectItem() {
        SelectItem item;
        if (tokens_.accept("*")) {
            item.star = true;
            return item;
        }
        if (tokens_.peek().kind == Token::Kind::Word) {
            // Two tokens past the word must be seen to tell `c.*` from `c.price * 2`. For the
            // second the copy stops at `price` and is dropped, so expression() starts again at
            // `c`.
            Tokens ahead = tokens_;
            const QString qualifier = ahead.take().text;
            if (ahead.accept(".") && ahead.accept("*")) {
                tokens_ = ahead;
                item.star = true;
                item.starQualifier = qualifier;
                return item;
            }
        }
        item.expr = expression();
        // Behind AS the list of clause words is not consulted. Without AS, `price p FROM` gives
        // the alias p, while `price FROM` gives none.
        if (tokens_.accept("AS"))
            item.alias = tokens_.expectWord();
        else if (tokens_.peek().kind == Token::Kind::Word && !isClauseWord(tokens_.peek()))
            item.alias = tokens_.take().text;
        return item;
    }

    // Gives a flat list in written order, each source saying how it joins what stands before it:
    // `a, b LEFT JOIN c ON ...` becomes First, Comma, Left.
    std::vector<Source> sources() {
        std::vector<Source> sources{source(Source::Join::First)};
        for (;;) {
            if (tokens_.accept(",")) {
                sources.push_back(source(Source::Join::Comma));
                continue;
            }
            std::optional<Source::Join> join;
            // A bare JOIN is only looked at, not taken, so that the expect("JOIN") below serves
            // every form.
            if (tokens_.accept("INNER"))
                join = Source::Join::Inner;
            else if (tokens_.accept("LEFT"))
                join = Source::Join::Left;
            else if (tokens_.accept("RIGHT"))
                join = Source::Join::Right;
            else if (tokens_.accept("FULL"))
                join = Source::Join::Full;
            else if (tokens_.at("JOIN"))
                join = Source::Join::Inner;
            // No comma and no join word: the list ends, and the token is left for the next clause.
            if (!join)
                return sources;
            // OUTER is optional after LEFT, RIGHT and FULL; INNER OUTER JOIN fails at the next
            // line.
            if (*join != Source::Join::Inner)
                tokens_.accept("OUTER");
            tokens_.expect("JOIN");
            Source joined = source(*join);
            tokens_.expect("ON");
            joined.on = expression();
            sources.push_back(std::move(joined));
        }
    }

    Source source(Source::Join join) {
        Source source = tableName();
        // Set after tableName(), which returns a new Source and would otherwise overwrite it.
        source.join = join;
        if (tokens_.accept("AS"))
            source.alias = tokens_.expectWord();
        else if (tokens_.peek().kind == Token::Kind::Word && !isClauseWord(tokens_.peek()))
            source.alias = tokens_.take().text;
        if (tokens_.accept("WITH")) {
            tokens_.expect("(");
            tokens_.expect("BUFFERING");
            tokens_.expect("=");
            const Token value = tokens_.take();
            if (value.kind != Token::Kind::Literal || !value.value.isLogical())
                tokens_.fail("očekuje se .T. ili .F.");
            source.buffered = value.value.logical();
            tokens_.expect(")");
        }
        // A subquery has no table name to fall back on, so its alias is required; this can be told
        // only after both forms of alias were tried.
        if (source.query && source.alias.isEmpty())
            tokens_.fail("podupit u FROM treba ime");
        return source;
    }

    Source tableName() {
        Source source;
        if (tokens_.accept("(")) {
            tokens_.expect("SELECT");
            source.query = selectAfterKeyword();
            tokens_.expect(")");
            return source;
        }
        source.table = tokens_.expectWord();
        // In `sales!orders` the first word is read as the table and moves to the database once the
        // `!` is seen.
        if (tokens_.accept("!")) {
            source.database = source.table;
            source.table = tokens_.expectWord();
        }
        return source;
    }

    Insert insert() {
        tokens_.expect("INTO");
        Insert insert{tableName()};
        if (tokens_.accept("(")) {
            for (QString& column : list<QString>([&] { return tokens_.expectWord(); }))
                insert.columns << column;
            tokens_.expect(")");
        }
        if (tokens_.accept("SELECT")) {
            insert.query = selectAfterKeyword();
            return insert;
        }
        // DEFAULT VALUES is taken only without a column list, and gives an Insert with no columns,
        // no values and no query.
        if (insert.columns.isEmpty() && tokens_.accept("DEFAULT")) {
            tokens_.expect("VALUES");
            return insert;
        }
        tokens_.expect("VALUES");
        tokens_.expect("(");
        insert.values = list<Expr>([&] { return expression(); });
        tokens_.expect(")");
        return insert;
    }

    Update update() {
        Update update{tableName()};
        tokens_.expect("SET");
        update.assignments = list<std::pair<QString, Expr>>([&] {
            QString field = tokens_.expectWord();
            // A qualifier is dropped: `SET orders.total = 0` assigns to the field total.
            if (tokens_.accept("."))
                field = tokens_.expectWord();
            // Only this first `=` assigns. In `SET a = b = c` the rest is an expression, so a
            // receives the result of comparing b with c.
            tokens_.expect("=");
            return std::pair{field, expression()};
        });
        if (tokens_.accept("WHERE"))
            update.where = expression();
        return update;
    }

    Delete remove() {
        tokens_.expect("FROM");
        Delete removal{tableName()};
        if (tokens_.accept("WHERE"))
            removal.where = expression();
        return removal;
    }

    // Reads at least one item, so empty brackets or a trailing comma fail inside `item`. Callers
    // name the item type because it cannot be deduced from a lambda.
    template <typename Item>
    std::vector<Item> list(const std::function<Item()>& item) {
        std::vector<Item> items;
        do
            items.push_back(item());
        while (tokens_.accept(","));
        return items;
    }

    // Expressions, from the loosest binding to the tightest

    Expr expression() {
        const Scoped depth = deeper();
        Expr left = conjunction();
        // The loop groups from the left: `a OR b OR c` becomes (a OR b) OR c. AND binds tighter
        // because the operands come from conjunction().
        while (tokens_.accept("OR"))
            left = binary("OR", std::move(left), conjunction());
        return left;
    }

    Expr conjunction() {
        Expr left = negation();
        while (tokens_.accept("AND"))
            left = binary("AND", std::move(left), negation());
        return left;
    }

    Expr negation() {
        // NOT calls itself without passing through expression(), so a long run of NOTs has to be
        // counted here.
        const Scoped depth = deeper();
        if (tokens_.accept("NOT") || tokens_.accept("!")) {
            Expr negated{.kind = Expr::Kind::Unary, .op = "NOT"};
            // The operand is a whole comparison: `NOT a = b` means NOT (a = b).
            negated.operands.push_back(negation());
            return negated;
        }
        return comparison();
    }

    Expr comparison() {
        Expr left = sum();
        // At most one comparison is taken; in `a = b = c` the second `=` is left to the caller.
        for (const char* op : {"==", "=", "<>", "!=", "#", "<=", ">=", "<", ">"}) {
            if (tokens_.accept(op)) {
                // The three spellings of unequal become one in the tree, while `=` and `==` stay
                // distinct.
                const QString normal = QString(op) == "!=" || QString(op) == "#" ? "<>" : op;
                return binary(normal, std::move(left), sum());
            }
        }
        // A NOT behind an operand belongs here only when LIKE, IN or BETWEEN follows, so it is
        // tried on a copy.
        Tokens ahead = tokens_;
        const bool negated = ahead.accept("NOT");
        if (ahead.at("LIKE") || ahead.at("IN") || ahead.at("BETWEEN")) {
            tokens_ = ahead;
            Expr predicate{.negated = negated};
            // The tested value is always the first operand, and NOT is a flag rather than a node:
            // `a NOT IN (1, 2)` gives a negated In with the operands a, 1 and 2.
            predicate.operands.push_back(std::move(left));
            if (tokens_.accept("LIKE")) {
                predicate.kind = Expr::Kind::Like;
                predicate.operands.push_back(sum());
            } else if (tokens_.accept("BETWEEN")) {
                predicate.kind = Expr::Kind::Between;
                // Both bounds are sums, which stop before AND. In `x BETWEEN 1 AND 5 AND y` the
                // first AND parts the bounds, and the second is left for conjunction().
                predicate.operands.push_back(sum());
                tokens_.expect("AND");
                predicate.operands.push_back(sum());
            } else {
                tokens_.expect("IN");
                predicate.kind = Expr::Kind::In;
                tokens_.expect("(");
                // With a subquery the only operand is the tested value; with a list its items
                // follow that value.
                if (tokens_.accept("SELECT"))
                    predicate.query = selectAfterKeyword();
                else
                    for (Expr& item : list<Expr>([&] { return expression(); }))
                        predicate.operands.push_back(std::move(item));
                tokens_.expect(")");
            }
            return predicate;
        }
        if (tokens_.accept("IS")) {
            Expr test{.kind = Expr::Kind::IsNull, .negated = tokens_.accept("NOT")};
            tokens_.expect("NULL");
            test.operands.push_back(std::move(left));
            return test;
        }
        return left;
    }

    Expr sum() {
        Expr left = product();
        for (;;) {
            if (tokens_.accept("+"))
                left = binary("+", std::move(left), product());
            else if (tokens_.accept("-"))
                left = binary("-", std::move(left), product());
            else if (tokens_.at("|")) {
                // `||` arrives as two tokens, so a single `|` is an error. It is stored as "+",
                // and the tree does not tell the two apart.
                tokens_.take();
                tokens_.expect("|");
                left = binary("+", std::move(left), product());
            } else
                return left;
        }
    }

    Expr product() {
        // Groups from the left, so `8 / 4 / 2` is (8 / 4) / 2 = 1.
        Expr left = signed_();
        for (;;) {
            if (tokens_.accept("*"))
                left = binary("*", std::move(left), signed_());
            else if (tokens_.accept("/"))
                left = binary("/", std::move(left), signed_());
            else if (tokens_.accept("%"))
                left = binary("%", std::move(left), signed_());
            else
                return left;
        }
    }

    Expr signed_() {
        const Scoped depth = deeper();
        if (tokens_.accept("-")) {
            Expr negative{.kind = Expr::Kind::Unary, .op = "-"};
            // The sign takes the whole power as its operand: `-2 ** 2` is -(2 ** 2) = -4.
            negative.operands.push_back(signed_());
            return negative;
        }
        tokens_.accept("+");
        Expr base = primary();
        // The exponent is read by this same rule, so powers group from the right and may carry a
        // sign: `2 ** 3 ** 2` is 2 ** 9 = 512, and `2 ** -1` is accepted.
        if (tokens_.accept("**") || tokens_.accept("^"))
            return binary("**", std::move(base), signed_());
        return base;
    }

    Expr primary() {
        // Still the current token at the name check below, because every branch in between that
        // consumes a token also returns.
        const Token& next = tokens_.peek();
        if (next.kind == Token::Kind::Literal) {
            Expr literal{.kind = Expr::Kind::Literal, .value = tokens_.take().value};
            return literal;
        }
        if (tokens_.accept("?"))
            return parameter();
        if (tokens_.accept("(")) {
            if (tokens_.accept("SELECT")) {
                Expr subquery{.kind = Expr::Kind::Subquery, .query = selectAfterKeyword()};
                tokens_.expect(")");
                return subquery;
            }
            Expr inner = expression();
            tokens_.expect(")");
            return inner;
        }
        // EXISTS and NULL are no clause words, so they must be tried before names or they would
        // pass as columns.
        if (tokens_.accept("EXISTS")) {
            tokens_.expect("(");
            tokens_.expect("SELECT");
            Expr exists{.kind = Expr::Kind::Exists, .query = selectAfterKeyword()};
            tokens_.expect(")");
            return exists;
        }
        if (tokens_.at("NULL")) {
            tokens_.take();
            return Expr{.kind = Expr::Kind::Literal, .value = Value::null()};
        }
        if (next.kind != Token::Kind::Word || isClauseWord(next))
            tokens_.fail();
        const QString name = tokens_.take().text;
        if (tokens_.accept("("))
            return call(name);
        if (tokens_.accept(".")) {
            // `m.total` becomes the same node as `?total`, so a table with the alias m cannot
            // qualify its columns.
            if (name.compare("m", Qt::CaseInsensitive) == 0)
                return Expr{.kind = Expr::Kind::Parameter, .name = tokens_.expectWord()};
            return Expr{.kind = Expr::Kind::Column, .qualifier = name, .name = tokens_.expectWord()};
        }
        return Expr{.kind = Expr::Kind::Column, .name = name};
    }

    Expr parameter() {
        Expr parameter{.kind = Expr::Kind::Parameter};
        // A bare `?` keeps an empty name. The check for clause words stops `? AND x` from reading
        // a variable called AND.
        if (tokens_.peek().kind != Token::Kind::Word || isClauseWord(tokens_.peek()))
            return parameter;
        parameter.name = tokens_.take().text;
        // The path stays one string: `?invoice.customer.name` is a single parameter with both dots
        // in its name.
        while (tokens_.accept("."))
            parameter.name += "." + tokens_.expectWord();
        return parameter;
    }

    Expr call(const QString& name) {
        // Upper case, so that later comparisons of the name need not care how it was written.
        Expr call{.kind = Expr::Kind::Call, .name = name.toUpper()};
        if (tokens_.accept(")"))
            return call;
        // Only aggregates may open with DISTINCT or `*`; elsewhere both fail in primary().
        // COUNT(*) gets a single Star operand.
        if (isAggregate(call.name)) {
            call.distinct = tokens_.accept("DISTINCT");
            if (tokens_.accept("*")) {
                call.operands.push_back(Expr{.kind = Expr::Kind::Star});
                tokens_.expect(")");
                return call;
            }
        }
        call.operands = list<Expr>([&] { return expression(); });
        tokens_.expect(")");
        return call;
    }

    // The caller must keep the result in a named variable, as the level counts only while that
    // lives. A pair of brackets costs three levels, in expression(), negation() and signed_(), so
    // about 100 nested pairs reach the limit.
    Scoped<int> deeper() {
        if (depth_ >= maxDepth)
            tokens_.fail("izraz je preduboko ugniježđen");
        return Scoped<int>(depth_, depth_ + 1);
    }

    Expr binary(const QString& op, Expr left, Expr right) const {
        Expr binary{.kind = Expr::Kind::Binary, .op = op};
        // A chain such as `a + b + c` is read in a loop, which `depth_` does not notice, yet each
        // operator makes the tree one level higher. This height bounds such chains for code that
        // walks the tree recursively.
        binary.height = std::max(left.height, right.height) + 1;
        if (binary.height > maxHeight)
            tokens_.fail("izraz je presložen");
        binary.operands.push_back(std::move(left));
        binary.operands.push_back(std::move(right));
        return binary;
    }

    // What keeps a hostile statement from the stack's end, here and in the translation.
    static constexpr int maxDepth = 300;
    static constexpr int maxHeight = 1000;

    Tokens tokens_;
    // Shared by queries and expressions, so that nesting them in turn counts towards one limit.
    int depth_ = 0;
};

} // namespace

Statement parseStatement(const QString& text) {
    return Parser(text).statement();
}

// Ignores case, and takes CNT beside COUNT. In call() the answer decides how an argument list may
// begin.
bool isAggregate(const QString& name) {
    static const QStringList names = {"SUM", "AVG", "COUNT", "CNT", "MIN", "MAX"};
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace kelo::sql
