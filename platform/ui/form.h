#pragma once

#include "platform/ui/control.h"
#include "platform/ui/focus.h"

namespace kelo {

class CommandButton;
class EventLoop;
class FormSet;

/// A window with controls.
///
/// Life: `Load`, the members' `Init`, `Init`; `Show`, `Activate`; then `Release` (or `QueryUnload`, when
/// the user closes it), `Destroy`, the members' `Destroy`, `Unload`.
/// A modal form blocks the forms below it. It leaves the bars of the main window usable, since they serve
/// the active form, unless it is `exclusive`. The frame's properties are read when the form is shown.
class Form : public Control {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Icon READ iconFile WRITE setIconFile)
    Q_PROPERTY(QString Picture READ pictureFile WRITE setPictureFile)
    Q_PROPERTY(int WindowType MEMBER windowType)
    Q_PROPERTY(int WindowState READ windowState WRITE setWindowState)
    Q_PROPERTY(bool AutoCenter READ autoCenter WRITE setAutoCenter)
    Q_PROPERTY(bool AlwaysOnTop MEMBER alwaysOnTop)
    Q_PROPERTY(bool AlwaysOnBottom MEMBER alwaysOnBottom)
    Q_PROPERTY(int BorderStyle MEMBER borderStyle)
    Q_PROPERTY(bool Closable MEMBER closable)
    Q_PROPERTY(bool ControlBox MEMBER controlBox)
    Q_PROPERTY(bool MinButton MEMBER minButton)
    Q_PROPERTY(bool MaxButton MEMBER maxButton)
    Q_PROPERTY(bool HalfHeightCaption MEMBER halfHeightCaption)
    Q_PROPERTY(bool ShowTips MEMBER showTips)
    Q_PROPERTY(bool KeyPreview MEMBER keyPreview)
    Q_PROPERTY(bool LockScreen READ lockScreen WRITE setLockScreen)
    Q_PROPERTY(kelo::Object* ActiveControl READ activeControl)
    Q_PROPERTY(kelo::ObjectPtr DataEnvironment MEMBER dataEnvironment)
    // Accepted from screens that set them; the window system decides these things.
    Q_PROPERTY(bool Movable MEMBER movable)
    Q_PROPERTY(bool ClipControls MEMBER clipControls)
    Q_PROPERTY(int HelpContextID MEMBER helpContextId)

public:
    static constexpr int modal = 1;       ///< a `windowType`
    static constexpr int maximized = 2;   ///< a `windowState`; 0 is normal and 1 minimised
    static constexpr int fixedDialog = 2; ///< a `borderStyle`; 0 is none, 1 a line and 3 sizable

    Form();

    Object* enclosingForm() override { return this; }
    /// Null for a form of no set.
    FormSet* formSet() const;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString iconFile() const { return iconFile_; }
    void setIconFile(const QString& path);
    /// Tiled over the background.
    QString pictureFile() const { return pictureFile_; }
    void setPictureFile(const QString& path);
    int windowState() const;
    void setWindowState(int state);
    /// A form that was given no position is centred in any case.
    bool autoCenter() const { return autoCenter_; }
    void setAutoCenter(bool on);
    bool lockScreen() const { return !widget()->updatesEnabled(); }
    void setLockScreen(bool locked) { widget()->setUpdatesEnabled(!locked); }

    int windowType = 0;
    int borderStyle = 3;
    /// For boxes: while the form shows, no other window takes any input.
    bool exclusive = false;
    bool alwaysOnTop = false;
    bool alwaysOnBottom = false;
    bool closable = true;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool halfHeightCaption = false;
    bool showTips = false;
    /// The form's `KeyPress` sees each key before the active control's.
    bool keyPreview = false;
    bool movable = true;
    bool clipControls = true;
    int helpContextId = 0;
    /// The holder of the form's data cursors: initialised before `Load` and released after `Unload`.
    ObjectPtr dataEnvironment;

    Focus& focus() { return focus_; }
    Control* activeControl() const { return focus_.active(); }
    bool takesFocus() const override { return false; }
    bool handleKey(Key key) override;
    bool filter(QWidget& part, QEvent& event) override;

    /// Shows or hides the form without waiting.
    void setVisible(bool visible) override;
    /// False when Visible was switched off before the form was initialised.
    bool showsWithSet() const { return showsWithSet_; }
    /// Asks `QueryUnload`. False when the form wants to stay.
    bool mayClose();
    /// What `Unload` returned.
    const Value& result() const { return result_; }

    /// A modal form returns only when it is hidden or released. `style` 1 makes it modal, 2 modeless.
    Q_INVOKABLE virtual void Show(int style = 0);
    Q_INVOKABLE virtual void Hide() { setVisible(false); }
    Q_INVOKABLE virtual void Release() { release(); }
    void SetFocus() override;

    /// False refuses the creation.
    Q_INVOKABLE virtual bool Load() { return true; }
    Q_INVOKABLE virtual void Activate() {}
    Q_INVOKABLE virtual void Deactivate() {}
    /// False, or `preventDefault`, keeps the form open.
    Q_INVOKABLE virtual bool QueryUnload() { return true; }
    Q_INVOKABLE virtual kelo::Value Unload() { return true; }

protected:
    explicit Form(QWidget* window);
    bool prepare() override;
    void dispose() override;
    void moveTo(QPoint position) override;
    /// The user has used the close box.
    virtual void closeRequested();
    virtual Qt::WindowFlags windowFlags() const;

private:
    void open();
    void close();
    bool pressButton(const std::function<bool(const CommandButton&)>& test);
    void moveToMiddle();

    Focus focus_{*this};
    QString caption_;
    QString iconFile_;
    QString pictureFile_;
    QPixmap background_;
    Value result_;
    EventLoop* loop_ = nullptr;
    bool autoCenter_ = false;
    bool placed_ = false;
    bool loaded_ = false;
    bool wasShown_ = false;
    bool showsWithSet_ = true;
};

/// The forms that exist, shown or not, the oldest first. The main window and toolbars are not among them.
std::vector<std::shared_ptr<Form>> openForms();
/// The form that the user works in; null when none shows.
Form* activeForm();

/// Creates the form or form set of that class, with the arguments for its `Init`, and shows it (DO FORM).
/// A folder and an extension in the name are ignored. The form lives until it is released, whoever holds it.
/// Empty when its creation was refused.
ObjectPtr runForm(const QString& name, Arguments arguments = {}, bool show = true);

} // namespace kelo
