#pragma once

#include "platform/ui/control.h"

class QTabWidget;

namespace kelo {

/// Holds controls that belong together.
class Container : public Control {
    Q_OBJECT
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)

public:
    Container();

    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);

    bool filter(QWidget& part, QEvent& event) override;

private:
    int borderWidth_ = 1;
};

class PageFrame;

/// A disabled page can still be looked at; its controls are disabled.
class Page : public Control {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int PageOrder READ pageOrder)

public:
    Page();

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    /// From 1; 0 outside a page frame.
    int pageOrder() const;
    /// Hides the page's tab.
    void setVisible(bool visible) override;

    /// Makes the page the active one first.
    void SetFocus() override;
    Q_INVOKABLE virtual void Activate() {}
    Q_INVOKABLE virtual void Deactivate() {}

protected:
    QSize anchorArea() const override;

private:
    PageFrame* frame() const;

    QString caption_;
};

/// Pages with tabs, named Page1, Page2 and so on. The user's choice of a tab confirms the input, raises
/// `Deactivate` and `Activate` of the two pages, and then the new page's `Click`.
class PageFrame : public Control {
    Q_OBJECT
    Q_PROPERTY(int PageCount READ pageCount WRITE setPageCount)
    Q_PROPERTY(int ActivePage READ activePage WRITE setActivePage)
    Q_PROPERTY(kelo::ArrayPtr Pages READ pageArray)
    Q_PROPERTY(bool Tabs READ hasTabs WRITE setTabs)
    Q_PROPERTY(bool ErasePage MEMBER erasePage)

public:
    PageFrame();
    QTabWidget& tabs() const;

    std::vector<Page*> pages() const { return membersOf<Page>(*this); }
    /// From 1; error 31 when there is none.
    Page& page(int number) const;
    int pageCount() const { return static_cast<int>(pages().size()); }
    void setPageCount(int count);
    int activePage() const;
    void setActivePage(int number);
    bool hasTabs() const;
    void setTabs(bool shown);
    /// Accepted from screens that set it; a page is always erased before it is painted.
    bool erasePage = false;

    bool takesFocus() const override { return hasTabs(); }
    bool usesKey(Key key) const override;
    bool handleKey(Key key) override;
    bool filter(QWidget& part, QEvent& event) override;

protected:
    void memberAdded(Object& member) override;
    void memberRemoved(Object& member) override;

private:
    ArrayPtr pageArray() const { return arrayOfObjects(pages()); }
    void choosePage(int number);
    void turnPage(int direction);
    void enterPage();
};

} // namespace kelo
