#pragma once

#include "platform/expr/expression.h"
#include "platform/tables/record_layout.h"

namespace kelo::tables {

/// A record with all that it takes to read its fields.
struct RecordView {
    const RecordLayout& layout;
    const char* bytes;
    RecordNumber number = 0;
    MemoStore* memos = nullptr;
};

/// An expression about one record, whichever work area is selected: DELETED() and RECNO() mean that record,
/// and an alias before one of its fields is ignored.
class RecordExpression {
public:
    RecordExpression() = default;
    explicit RecordExpression(const QString& text);

    bool isNull() const { return expression_.isNull(); }
    const Node& root() const { return expression_.root(); }
    Value evaluate(const RecordView& record) const;
    /// Whether it uses nothing but these fields and built-in functions, so that any program can evaluate it.
    bool isSelfContained(const RecordLayout& layout) const;

private:
    Expression expression_;
};

/// The expression with other names for some of its fields.
QString withFieldsRenamed(const QString& expression, const QHash<Name, QString>& newNames);

} // namespace kelo::tables
