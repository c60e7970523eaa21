#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {

/// Edits a list of lines that is kept in a memo. It never writes the memo: the screen stores `listvalue`.
class listmemo : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString memovalue MEMBER memovalue)
    Q_PROPERTY(QString listvalue MEMBER listvalue)

public:
    listmemo();

    /// An expression for the text to edit.
    QString memovalue;
    /// The lines, each trimmed and followed by a carriage return.
    QString listvalue;

    bool Init() override;
    Q_INVOKABLE virtual void mem2list();
    Q_INVOKABLE virtual void list2mem();

private:
    QWidget* addButton(const QString& name, const QString& caption, const QString& picture,
                       std::function<void()> action);
    void addLine();
    void removeLine();
    void removeAllLines();

    zeblistbox& list_;
    zebtextbox& entry_;
};

} // namespace kelo
