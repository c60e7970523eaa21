#pragma once

#include "platform/expr/object.h"

// A SELECT statement split into its clauses for a screen that changes one of them (adds a field, a
// condition or a sort) and builds the statement again. It is simpler than the data cursor's parser: it
// upper-cases the whole statement and keeps an INTO clause.
//
// Every clause holds its words without the clause's keyword, each word followed by one blank. "(", ")"
// and "," are words of their own; a quoted literal stays inside its word, upper-cased but otherwise as
// written. The words of a parenthesised sub-select stay in the clause that holds it, keywords and all.

namespace kelo::kelo_class {

class sqlparser : public Object {
    Q_OBJECT
    Q_PROPERTY(QString cselect MEMBER cselect)
    Q_PROPERTY(QString cfrom MEMBER cfrom)
    Q_PROPERTY(QString cwhere MEMBER cwhere)
    Q_PROPERTY(QString cgroupby MEMBER cgroupby)
    Q_PROPERTY(QString chaving MEMBER chaving)
    Q_PROPERTY(QString corderby MEMBER corderby)
    Q_PROPERTY(QString cinto MEMBER cinto)
    Q_PROPERTY(QString cselectincommand READ selectInCommand WRITE setSelectInCommand)

public:
    QString cselect;
    QString cfrom;
    QString cwhere;
    QString cgroupby;
    QString chaving;
    QString corderby;
    QString cinto;

    QString selectInCommand() const { return selectInCommand_; }
    /// Parses the statement, then keeps it.
    void setSelectInCommand(const QString& statement);

    /// Parses the argument when it is a text, else `cselectincommand` when that is not empty.
    Q_INVOKABLE void selectparser(const kelo::Value& cselectcommand = {});
    Q_INVOKABLE QString newselectcommand() const;

private:
    void parse(const QString& statement);

    QString selectInCommand_;
};

} // namespace kelo::kelo_class
