/*
 * Builds the tree of an expression from tokens by recursive descent, with priorities deciding how
 * binary operators nest. Control runs from `binary` through `unary` and `postfix` to `primary`,
 * and comes back to `binary` for parentheses, arguments, subscripts and the operands of signs and
 * NOT. Operands are attached through `adopt`, which keeps the heights right and bounded. Parsing
 * stops at the first token that cannot continue the expression and leaves it for the caller, so
 * whoever needs the whole text used up must check that.
 */
#include "platform/expr/parser.h"

#include "platform/core/scoped.h"

namespace kelo {
namespace {

using Kind = Node::Kind;

// The first limit guards this parser's recursion, the second whoever walks the tree: a long chain of "+"
// is parsed in a loop, but grows as high as it is long.
constexpr int maxDepth = 100;
constexpr int maxHeight = 500;

// A higher priority binds tighter.
struct BinaryOperator {
    const char* spelling;
    Operator operation;
    int priority;
};

// Lies between AND and the comparisons: NOT a = b negates the comparison, but NOT a AND b negates
// only a.
constexpr int notPriority = 3;
// The same as the priority of a power, so -2^2 is read as -(2^2), while -a*b is (-a)*b.
constexpr int signPriority = 7;
// The first match wins and "=" stands before "==", so the table relies on `Tokens::at` comparing
// whole tokens and not their beginnings.
constexpr BinaryOperator binaryOperators[] = {
    {"OR", Operator::Or, 1},
    {"AND", Operator::And, 2},
    {"=", Operator::Equal, 4},
    {"==", Operator::Identical, 4},
    {"<>", Operator::NotEqual, 4},
    {"!=", Operator::NotEqual, 4},
    {"#", Operator::NotEqual, 4},
    {"<", Operator::Less, 4},
    {"<=", Operator::LessOrEqual, 4},
    {">", Operator::Greater, 4},
    {">=", Operator::GreaterOrEqual, 4},
    {"$", Operator::Within, 4},
    {"+", Operator::Add, 5},
    {"-", Operator::Subtract, 5},
    {"*", Operator::Multiply, 6},
    {"/", Operator::Divide, 6},
    {"%", Operator::Modulo, 6},
    {"^", Operator::Power, 7},
    {"**", Operator::Power, 7},
};

// Only looks and takes nothing; null means that the next token, such as ")" or ",", ends the
// operand.
const BinaryOperator* binaryOperatorAt(const Tokens& tokens) {
    for (const BinaryOperator& candidate : binaryOperators) {
        if (tokens.at(candidate.spelling))
            return &candidate;
    }
    return nullptr;
}

} // namespace

void ExpressionParser::adopt(Node& parent, Node operand) const {
    // A parent is at least one higher than its highest operand. Operands must be adopted in their
    // final order, since position alone tells left from right.
    parent.height = std::max(parent.height, operand.height + 1);
    if (parent.height > maxHeight)
        tokens_.fail("izraz je presložen");
    parent.operands.push_back(std::move(operand));
}

Node ExpressionParser::binary(int leastPriority) {
    // Every recursion of the parser passes through this function, so counting here bounds them
    // all.
    const Scoped depth(depth_, depth_ + 1);
    if (depth_ > maxDepth)
        tokens_.fail("izraz je preduboko ugniježđen");
    Node left = unary();
    for (;;) {
        const BinaryOperator* next = binaryOperatorAt(tokens_);
        if (!next || next->priority < leastPriority)
            return left;
        tokens_.take();
        Node node{.kind = Kind::Binary, .operation = next->operation};
        adopt(node, std::move(left));
        // One priority more makes equal operators group to the left: in 8-3-2 the right operand of
        // the first "-" stops at the second, giving (8-3)-2. In 1+2*3 the right operand is read
        // from 6 up, so it takes in the whole product.
        adopt(node, binary(next->priority + 1));
        left = std::move(node);
    }
}

Node ExpressionParser::unary() {
    // A plus sign leaves no node in the tree.
    if (tokens_.accept("+"))
        return binary(signPriority);
    const bool negates = tokens_.accept("-");
    if (!negates && !tokens_.accept("NOT") && !tokens_.accept("!"))
        return postfix();
    Node node{.kind = Kind::Unary, .operation = negates ? Operator::Negate : Operator::Not};
    adopt(node, binary(negates ? signPriority : notPriority));
    return node;
}

Node ExpressionParser::postfix() {
    Node node = primary();
    // Each round wraps what was read so far, so a.b[1] becomes an element of the member b of a.
    for (;;) {
        Node outer;
        if (tokens_.accept("[")) {
            outer.kind = Kind::Element;
            adopt(outer, std::move(node));
            node = withList(std::move(outer), "]");
        } else if (node.kind != Kind::Literal && (tokens_.accept(".") || tokens_.accept("->"))) {
            // A literal never gets here, so a "." or "->" after one is left to the caller; a "["
            // is accepted after anything.
            outer.name = tokens_.expectWord();
            outer.kind = tokens_.accept("(") ? Kind::MethodCall : Kind::Member;
            // Adopted before the list is read, so the object is operand 0 and the arguments follow
            // it.
            adopt(outer, std::move(node));
            node = outer.kind == Kind::Member ? std::move(outer) : withList(std::move(outer), ")");
        } else {
            return node;
        }
    }
}

Node ExpressionParser::primary() {
    if (tokens_.peek().kind == Token::Kind::Literal)
        return {.value = tokens_.take().value};
    if (tokens_.accept("NULL"))
        return {.value = Value::null()};
    if (tokens_.accept("(")) {
        Node inner = expression();
        tokens_.expect(")");
        return inner;
    }
    // The "." is not taken: `postfix` finds it next and makes the name after it a member of this
    // variable.
    if (tokens_.at("."))
        return {.kind = Kind::Variable, .name = withSubject};
    if (tokens_.peek().kind != Token::Kind::Word || tokens_.at("AND") || tokens_.at("OR"))
        tokens_.fail("očekuje se izraz");
    return named();
}

Node ExpressionParser::named() {
    // Must be asked before `take` moves past the word.
    const bool isSelf = tokens_.at("THIS") || tokens_.at("THISFORM") || tokens_.at("THISFORMSET");
    const Name name = tokens_.take().text;
    if (isSelf)
        return {.kind = Kind::Self, .name = name};
    // m.x is the variable x; an m without "." or "->" is an ordinary name.
    if (name.key() == u'm' && (tokens_.accept(".") || tokens_.accept("->")))
        return {.kind = Kind::Variable, .name = tokens_.expectWord()};
    return tokens_.accept("(") ? call(name) : Node{.kind = Kind::Identifier, .name = name};
}

Node ExpressionParser::call(const Name& name) {
    const bool isIif = name.key() == "iif";
    if (!isIif && name.key() != "icase")
        return withList({.kind = Kind::Call, .name = name, .builtIn = findBuiltIn(name)}, ")");
    Node choice = withList({.kind = Kind::Choice, .name = name}, ")");
    // Arguments left out count too, so IIF(a,,b) passes with its three operands.
    if (isIif ? choice.operands.size() != 3 : choice.operands.size() < 2)
        tokens_.fail(QString("neispravan broj argumenata u pozivu %1()").arg(name.upper()));
    return choice;
}

Node ExpressionParser::withList(Node node, const char* closing) {
    // An empty list is allowed for calls only; an empty subscript goes on to `argument` and fails
    // there.
    if (node.kind != Kind::Element && tokens_.accept(closing))
        return node;
    do {
        // An argument left out keeps its place as an empty node: f(,2) and f(1,) both have two
        // operands.
        const bool leftOut = node.kind != Kind::Element && (tokens_.at(",") || tokens_.at(closing));
        adopt(node, leftOut ? Node() : argument());
    } while (tokens_.accept(","));
    tokens_.expect(closing);
    return node;
}

Node ExpressionParser::argument() {
    if (!tokens_.accept("@"))
        return expression();
    Node reference{.kind = Kind::ByReference};
    // No binary operator reaches this priority, so in @a + 1 only a is taken, and the list then
    // fails at the "+".
    adopt(reference, binary(signPriority + 1));
    return reference;
}

} // namespace kelo
