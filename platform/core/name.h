#pragma once

#include <QHash>
#include <QString>

namespace kelo {

/// The name of a variable, field, alias, procedure or member. Case does not count; comparing is cheap.
class Name {
public:
    Name() = default;
    Name(const QString& text) : key_(text.toLower()), hash_(qHash(key_, 0)) {}
    Name(const char* text) : Name(QString::fromUtf8(text)) {}

    /// In lower case.
    const QString& key() const { return key_; }
    QString upper() const { return key_.toUpper(); }
    bool isEmpty() const { return key_.isEmpty(); }

    friend bool operator==(const Name& a, const Name& b) { return a.hash_ == b.hash_ && a.key_ == b.key_; }
    friend size_t qHash(const Name& name, size_t seed = 0) { return name.hash_ ^ seed; }

private:
    QString key_;
    size_t hash_ = qHash(QString(), 0);
};

} // namespace kelo
