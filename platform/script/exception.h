#pragma once

#include "platform/expr/object.h"

namespace kelo::script {

/// An error as CATCH hands it to a script, and as THROW takes it back.
class Exception : public Object {
    Q_OBJECT
    Q_PROPERTY(int ErrorNo MEMBER number_)
    Q_PROPERTY(QString Message MEMBER message_)
    Q_PROPERTY(QString Procedure MEMBER routine_)
    Q_PROPERTY(int LineNo MEMBER line_)
    Q_PROPERTY(QString LineContents MEMBER sourceText_)

public:
    static std::shared_ptr<Exception> of(const Error& error);
    Error toError() const;

private:
    int number_ = errors::userDefined;
    QString message_;
    QString routine_;
    int line_ = 0;
    QString sourceText_;
};

} // namespace kelo::script
