#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/paths.h"
#include "platform/expr/session.h"
#include "platform/script/command.h"
#include "platform/script/script.h"

#include <QDir>

#include <cstdio>

// Running and ending programs, printing, and the few commands on files.

namespace kelo {

Value runProcedureOrFile(const QString& name, Arguments& arguments) {
    if (!session().registry.findProcedure(name)) {
        if (const auto file = findFile(withDefaultExtension(name, "prg"), settings().searchPath))
            return execScriptWith(decodeText(readFile(*file)), arguments, stemOf(name).toUpper());
    }
    return callProcedureWith(name, arguments);
}

} // namespace kelo

namespace kelo::script {
namespace {

Action parseDo(Tokens& tokens) {
    const NameOperand program = NameOperand::parse(tokens);
    return [program, arguments = parseWithArguments(tokens)] {
        const QString name = program.evaluate();
        Expression::callWith(arguments, [&](Arguments& values) { return runProcedureOrFile(name, values); });
    };
}

Value execScriptText(Arguments& arguments) {
    if (arguments.empty())
        detail::failArgumentCount("EXECSCRIPT");
    Arguments passed(arguments.begin() + 1, arguments.end());
    Value result = execScriptWith(arguments[0].text(), passed);
    std::ranges::move(passed, arguments.begin() + 1);
    return result;
}

Action parseQuit(Tokens& tokens) {
    return [status = tokens.atEnd() ? Expression("0") : Expression::parse(tokens)] {
        throw Quit{status.evaluate().toInt()};
    };
}

Action parseEvaluation(Tokens& tokens) {
    return [expression = Expression::parse(tokens)] { expression.evaluate(); };
}

Action parsePrint(Tokens& tokens) {
    return [items = tokens.atEnd() ? std::vector<Expression>() : parseList(tokens, Expression::parse)] {
        QStringList texts;
        for (const Expression& item : items)
            texts.append(displayText(item.evaluate(), settings()));
        const QByteArray line = texts.join(u' ').toUtf8() + '\n';
        std::fwrite(line.constData(), 1, line.size(), stdout);
        std::fflush(stdout);
    };
}

void changeFolder(const QString& path) {
    if (!QDir::setCurrent(nativePath(path)))
        throw Error(errors::notFound, QString("Folder %1 ne postoji.").arg(path));
}

template <void (*act)(const QString& path)>
Action parseFileCommand(Tokens& tokens) {
    return [path = NameOperand::parse(tokens)] { act(path.evaluate()); };
}

/// Runs a procedure or a program file, with arguments.
KELO_COMMAND("DO", parseDo);
/// Runs program text given as a text, with arguments, and returns its result.
KELO_BUILT_IN("EXECSCRIPT", execScriptText);
/// Ends the program.
KELO_COMMAND("QUIT", parseQuit);
/// Stops the running program, which no script can catch.
KELO_COMMAND("CANCEL", [](Tokens&) -> Action { return [] { throw Cancel(); }; });
/// Evaluates an expression and discards its value.
KELO_COMMAND("=", parseEvaluation);
/// Writes the values of expressions, separated by blanks, to the standard output.
KELO_COMMAND("?", parsePrint);
/// Deletes a file.
KELO_COMMAND("ERASE", parseFileCommand<removeFile>);
/// Makes a folder.
KELO_COMMAND("MD", parseFileCommand<makeFolder>);
/// Changes the current folder.
KELO_COMMAND("CD", parseFileCommand<changeFolder>);

} // namespace
} // namespace kelo::script
