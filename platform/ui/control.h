#pragma once

#include "platform/ui/keys.h"
#include "platform/ui/members.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace kelo {

class Form;

/// From within an event: the element does not do what it does by itself after that event (NODEFAULT).
/// It swallows the key in `KeyPress`, keeps the focus in `LostFocus` and the form open in `QueryUnload`.
void preventDefault();

/// A screen element: an object that owns a widget. Its members that are controls lie on its `surface`.
///
/// Members are placed by Left, Top, Width, Height and Anchor, or by a Qt layout on the surface:
/// `(new QVBoxLayout(surface()))->addWidget(add<TextBox>("naziv").widget())`. Setting Left or Top takes a
/// member out of the layout; there, Width and Height are the least size. A size that was never set follows
/// the contents.
///
/// Events are empty methods, raised by name; what the element does by itself goes on after them. Methods
/// (Refresh, SetFocus, Show) do their work themselves, so an override calls the inherited one.
class Control : public Object {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(int Anchor MEMBER anchor)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(int TabIndex READ tabIndex WRITE setTabIndex)
    Q_PROPERTY(bool TabStop MEMBER tabStop)
    Q_PROPERTY(QString ToolTipText READ toolTip WRITE setToolTip)
    Q_PROPERTY(QString Comment MEMBER comment)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(int DisabledBackColor READ disabledBackColor WRITE setDisabledBackColor)
    Q_PROPERTY(int DisabledForeColor READ disabledForeColor WRITE setDisabledForeColor)
    Q_PROPERTY(int BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE setBackStyle)
    Q_PROPERTY(int SpecialEffect READ specialEffect WRITE setSpecialEffect)
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(int FontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold READ fontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ fontItalic WRITE setFontItalic)
    Q_PROPERTY(bool FontUnderline READ fontUnderline WRITE setFontUnderline)
    Q_PROPERTY(int ControlCount READ controlCount)
    Q_PROPERTY(kelo::ArrayPtr Controls READ controlArray)

public:
    /// Takes the widget over. Any widget can so become a member, with a place in the tab order.
    explicit Control(QWidget* widget);
    ~Control() override;
    template <std::derived_from<QWidget> T>
    T& addWidget(const QString& name) {
        T* made = new T;
        addMember(name, construct<Control>(made));
        return *made;
    }

    /// The innermost control that the widget is a part of; null when there is none.
    static Control* of(const QWidget* widget);
    QWidget* widget() const { return widget_; }
    virtual QWidget* surface() const { return widget_; }
    /// Null for a control on no form.
    Form* form();
    /// The members that are controls.
    std::vector<Control*> controls() const { return membersOf<Control>(*this); }
    int controlCount() const { return static_cast<int>(controls().size()); }

    // The control's own state, whatever that of its owners

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible);

    // Place

    int left() const { return widget_->x(); }
    int top() const { return widget_->y(); }
    int width() const { return widget_->width(); }
    int height() const { return widget_->height(); }
    void setLeft(int left) { moveTo({left, top()}); }
    void setTop(int top) { moveTo({left(), top}); }
    void setWidth(int width);
    void setHeight(int height);
    Q_INVOKABLE void Move(int left, int top, int width = -1, int height = -1);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    /// The edges of the owner to which the control keeps its distance: top 1, left 2, bottom 4, right 8.
    /// With 16, 32, 64 and 128 the distance to the same edges changes in proportion.
    int anchor = 0;

    // Look

    QString toolTip() const { return widget_->toolTip(); }
    void setToolTip(const QString& text) { widget_->setToolTip(text); }
    int backColor() const;
    int foreColor() const;
    int disabledBackColor() const;
    int disabledForeColor() const;
    int borderColor() const;
    void setBackColor(int color);
    void setForeColor(int color);
    void setDisabledBackColor(int color);
    void setDisabledForeColor(int color);
    void setBorderColor(int color);
    /// 0 transparent, 1 opaque.
    int backStyle() const { return backStyle_; }
    void setBackStyle(int style);
    /// 0 three-dimensional, 1 plain, 2 hot tracking.
    int specialEffect() const { return specialEffect_; }
    virtual void setSpecialEffect(int effect);
    QString fontName() const { return widget_->font().family(); }
    int fontSize() const { return widget_->font().pointSize(); }
    bool fontBold() const { return widget_->font().bold(); }
    bool fontItalic() const { return widget_->font().italic(); }
    bool fontUnderline() const { return widget_->font().underline(); }
    void setFontName(const QString& name);
    void setFontSize(int points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);

    // Focus

    /// From 1. Members that were given none share the free numbers in the order in which they were added.
    int tabIndex() const;
    void setTabIndex(int index) { tabIndex_ = index; }
    bool tabStop = true;
    /// Whether the user could work with it now: it and its owners are enabled and showing.
    bool isUsable() const;
    virtual bool takesFocus() const;
    /// Appends this control and its members in the order in which Tab visits them.
    virtual void listInTabOrder(std::vector<Control*>& order);

    QString comment;

    // Methods

    /// Reads the bound values again, in the members too.
    Q_INVOKABLE virtual void Refresh();
    /// The control that is left may refuse. A container passes the focus to its first control, and a label
    /// to the control after it.
    Q_INVOKABLE virtual void SetFocus();
    /// Sets the property in the members at every depth that have it; with `className`, only in those of
    /// that class or one derived from it.
    Q_INVOKABLE void SetAll(const QString& property, const kelo::Value& value, const QString& className = {});

    // Events

    Q_INVOKABLE virtual void Click() {}
    Q_INVOKABLE virtual void DblClick() {}
    /// The inherited one opens the widget's own menu, where it has one.
    Q_INVOKABLE virtual void RightClick();
    /// `button`: 1 left, 2 right, 4 middle. The position is on the form.
    Q_INVOKABLE virtual void MouseDown(int /*button*/, int /*state*/, int /*x*/, int /*y*/) {}
    Q_INVOKABLE virtual void MouseUp(int /*button*/, int /*state*/, int /*x*/, int /*y*/) {}
    Q_INVOKABLE virtual void MouseMove(int /*button*/, int /*state*/, int /*x*/, int /*y*/) {}
    /// The arguments are those of a `Key`.
    Q_INVOKABLE virtual void KeyPress(int /*code*/, int /*state*/) {}
    /// False refuses the focus.
    Q_INVOKABLE virtual bool When() { return true; }
    Q_INVOKABLE virtual void GotFocus() {}
    Q_INVOKABLE virtual void LostFocus() {}
    Q_INVOKABLE virtual void Resize() {}

    /// Calls an event by name under `guardEvent`. False when the event refuses: by the result false or 0,
    /// by `preventDefault`, or because the control is gone or the program is ending.
    bool raise(const Name& event, Arguments arguments = {});

    // What the form and the input router ask of a control

    /// True for a key that the widget needs for itself, so that it is not offered to `handleKey`.
    virtual bool usesKey(Key key) const;
    /// Offered to the focused control and then to its owners, up to the form; true when it was handled.
    virtual bool handleKey(Key) { return false; }
    /// True for a key that this control takes from its members' widgets, as a grid its row keys.
    virtual bool claimsKey(Key) const { return false; }
    /// The control has become the active one, and `GotFocus` follows.
    virtual void enter() {}
    /// Writes what the user has typed to where it belongs, without validating it. False when that fails.
    virtual bool storeInput() { return true; }
    /// The user wants to leave: stores and validates the input. False keeps the focus here.
    virtual bool confirmInput() { return true; }
    /// Forgets input that was not stored yet.
    virtual void discardInput() {}
    /// The focus has gone to another control.
    virtual void leave() {}
    /// Sees every event of the widget and of its parts, but for keys; true swallows it.
    virtual bool filter(QWidget& part, QEvent& event);

protected:
    bool prepare() override;
    void dispose() override;
    void memberAdded(Object& member) override;

    /// Which colours of the palette BackColor and ForeColor stand for.
    void setColorRoles(QPalette::ColorRole back, QPalette::ColorRole fore);
    /// To be called when the caption, the picture or the font has changed.
    void fitToContents();
    /// The size against which the members' anchors are measured.
    virtual QSize anchorArea() const { return surface()->size(); }
    /// False for a control that raises `Click` itself, when its widget acts.
    virtual bool clicksOnRelease() const { return true; }
    virtual void moveTo(QPoint position);
    /// For a window, whose state follows its own rules.
    void noteVisible(bool visible) { visible_ = visible; }
    std::vector<Control*> controlsByTabIndex() const;

private:
    struct Placement {
        QRect geometry;
        QSize area;
    };
    ArrayPtr controlArray() const { return arrayOfObjects(controls()); }
    QLayout* placingLayout() const;
    QSize contentsSize() const;
    void resizeTo(QSize size);
    void followAnchors();
    bool filterMouse(QWidget& part, const QMouseEvent& event);
    void setColor(QPalette::ColorRole role, bool ofDisabled, int color);
    void changeFont(const std::function<void(QFont&)>& change);
    void applyBackStyle();

    QPointer<QWidget> widget_;
    bool enabled_ = true;
    bool visible_ = true;
    bool autoSize_ = false;
    bool hasOwnBackColor_ = false;
    bool pressed_ = false;
    int tabIndex_ = 0;
    int backStyle_ = 1;
    int specialEffect_ = 0;
    QSize ownSize_; // -1 for what was never set
    QColor borderColor_;
    QPalette::ColorRole backRole_ = QPalette::Window;
    QPalette::ColorRole foreRole_ = QPalette::WindowText;
    std::optional<Placement> anchoredAt_; // where the control was before its owner's size first changed
    QSize arrangedFor_;                   // the anchor area for which the members stand where they do
};

} // namespace kelo
