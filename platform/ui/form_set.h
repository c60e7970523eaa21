#pragma once

#include "platform/ui/form.h"

namespace kelo {

/// Forms and toolbars that are created, shown and released together. It ends with its last form.
class FormSet : public Object {
    Q_OBJECT
    Q_PROPERTY(int WindowType MEMBER windowType)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(int FormCount READ formCount)
    Q_PROPERTY(kelo::ArrayPtr Forms READ formArray)
    Q_PROPERTY(kelo::Object* ActiveForm READ activeMember)

public:
    int windowType = 0;

    std::vector<Form*> forms() const { return membersOf<Form>(*this); }
    bool isVisible() const { return visible_; }
    /// Shows the toolbars and the forms, but for those that were made hidden, without waiting.
    void setVisible(bool visible);
    /// What `Unload` returned.
    const Value& result() const { return result_; }

    /// A modal set returns only when it is hidden or released. `style` 1 makes it modal, 2 modeless.
    Q_INVOKABLE virtual void Show(int style = 0);
    Q_INVOKABLE virtual void Hide() { setVisible(false); }
    Q_INVOKABLE virtual void Release() { release(); }
    Q_INVOKABLE virtual void Refresh();

    Q_INVOKABLE virtual bool Load() { return true; }
    Q_INVOKABLE virtual kelo::Value Unload() { return true; }

protected:
    bool prepare() override;
    void dispose() override;
    void memberRemoved(Object& member) override;

private:
    int formCount() const { return static_cast<int>(forms().size()); }
    ArrayPtr formArray() const { return arrayOfObjects(forms()); }
    Object* activeMember() const;

    Value result_;
    EventLoop* loop_ = nullptr;
    bool visible_ = false;
    bool loaded_ = false;
};

} // namespace kelo
