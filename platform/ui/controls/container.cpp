#include "platform/ui/controls/container.h"

#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/form.h"
#include "platform/ui/look.h"

#include <QTabBar>
#include <QTabWidget>

namespace kelo {

KELO_CLASS(Container);
/// A page of a page frame.
KELO_CLASS(Page);
KELO_CLASS(PageFrame);

// Container

Container::Container() : Control(new QWidget) {}

void Container::setBorderWidth(int pixels) {
    borderWidth_ = pixels;
    widget()->update();
}

bool Container::filter(QWidget& part, QEvent& event) {
    if (&part == widget() && event.type() == QEvent::Paint && borderWidth_ > 0) {
        QPainter painter(&part);
        // Half of the line falls outside and is cut off.
        painter.setPen(
            QPen(toColor(borderColor()), 2 * borderWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(part.rect()));
    }
    return Control::filter(part, event);
}

// Page

Page::Page() : Control(new QWidget) {}

PageFrame* Page::frame() const {
    return qobject_cast<PageFrame*>(owner());
}

int Page::pageOrder() const {
    return frame() ? frame()->tabs().indexOf(widget()) + 1 : 0;
}

void Page::setCaption(const QString& caption) {
    caption_ = caption;
    if (frame())
        frame()->tabs().setTabText(pageOrder() - 1, withMnemonic(caption));
}

void Page::setVisible(bool visible) {
    noteVisible(visible);
    if (frame())
        frame()->tabs().setTabVisible(pageOrder() - 1, visible);
}

void Page::SetFocus() {
    if (frame())
        frame()->setActivePage(pageOrder());
    Control::SetFocus();
}

/// A page that is not in front is not resized with its frame.
QSize Page::anchorArea() const {
    return frame() ? frame()->widget()->size() : Control::anchorArea();
}

// PageFrame

PageFrame::PageFrame() : Control(new QTabWidget) {}

QTabWidget& PageFrame::tabs() const {
    return *static_cast<QTabWidget*>(widget());
}

Page& PageFrame::page(int number) const {
    return memberAt(pages(), number);
}

void PageFrame::setPageCount(int count) {
    setMemberCount<Page>(*this, count, [this](int number) { add<Page>(QString("Page%1").arg(number)); });
}

void PageFrame::memberAdded(Object& member) {
    auto* added = qobject_cast<Page*>(&member);
    if (!added)
        return;
    tabs().addTab(added->widget(), {});
    added->setCaption(added->caption().isNull() ? added->name() : added->caption());
    added->setVisible(added->isVisible());
}

void PageFrame::memberRemoved(Object& member) {
    if (const auto* removed = qobject_cast<Page*>(&member))
        tabs().removeTab(tabs().indexOf(removed->widget()));
}

bool PageFrame::hasTabs() const {
    return !tabs().tabBar()->isHidden();
}

void PageFrame::setTabs(bool shown) {
    tabs().tabBar()->setVisible(shown);
}

int PageFrame::activePage() const {
    return tabs().currentIndex() + 1;
}

void PageFrame::setActivePage(int number) {
    const ObjectPtr keepAlive = shared_from_this();
    Page& wanted = page(number);
    if (number == activePage())
        return;
    if (isInitialized())
        page(activePage()).raise("Deactivate");
    // What was typed on the page that goes must not be lost with it.
    if (Control* typedIn = form() ? form()->activeControl() : nullptr; typedIn && typedIn->isUsable())
        typedIn->storeInput();
    tabs().setCurrentIndex(number - 1);
    if (isInitialized())
        wanted.raise("Activate");
    if (form())
        form()->focus().settleLater();
    throwDeferred();
}

/// The tab takes the focus first, so that the control that is left can refuse.
void PageFrame::choosePage(int number) {
    if (form() && !form()->focus().moveTo(*this))
        return;
    setActivePage(number);
    page(number).raise("Click");
}

void PageFrame::turnPage(int direction) {
    const int count = pageCount();
    for (int steps = 1; steps < count; ++steps) {
        const int index = (activePage() - 1 + direction * steps + count) % count;
        if (tabs().isTabVisible(index))
            return choosePage(index + 1);
    }
}

void PageFrame::enterPage() {
    if (form() && form()->activeControl() == this && activePage() > 0)
        form()->focus().moveInto(page(activePage()));
}

bool PageFrame::usesKey(Key) const {
    return false;
}

bool PageFrame::handleKey(Key key) {
    if (!hasTabs())
        return false;
    if (form() && form()->activeControl() == this && (key.is("Left") || key.is("Right"))) {
        turnPage(key.is("Right") ? 1 : -1);
        return true;
    }
    const bool forward = key.is("Ctrl+Tab") || key.is("Ctrl+PgDn");
    if (!forward && !key.is("Ctrl+Shift+Tab") && !key.is("Ctrl+PgUp"))
        return false;
    turnPage(forward ? 1 : -1);
    enterPage();
    return true;
}

// The tab bar never turns a page by itself, since the events must be raised.
bool PageFrame::filter(QWidget& part, QEvent& event) {
    const QTabBar& bar = *tabs().tabBar();
    if (&part != &bar || !isUsable())
        return Control::filter(part, event);
    int index = -1;
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick) {
        index = bar.tabAt(static_cast<QMouseEvent&>(event).position().toPoint());
    } else if (event.type() == QEvent::Shortcut) {
        for (int tab = 0; tab < bar.count(); ++tab) {
            if (QKeySequence::mnemonic(bar.tabText(tab)) == static_cast<QShortcutEvent&>(event).key())
                index = tab;
        }
    }
    if (index < 0)
        return event.type() == QEvent::Wheel;
    choosePage(index + 1);
    enterPage();
    return true;
}

} // namespace kelo
