// Where a control lies: coordinates, layouts and anchors.

#include "platform/ui/control.h"

namespace kelo {
namespace {

// Free space kept to the right of and below the members that are placed by coordinates.
constexpr int contentsMargin = 8;

// A stretch along one axis; its far edge is start + length.
struct Span {
    int start;
    int length;
};

/// One axis of an anchor. `bits` has the near edge at 1 and the far edge at 4, in proportion at 16 and 64.
Span anchored(Span span, int bits, int areaBefore, int areaNow) {
    // Tells where an edge goes when the area changes, or nothing when no bit holds it. With an
    // area growing from 200 to 300, an edge at 50 stays at 50 if it keeps near, goes to 150 if it
    // keeps far and to 75 in proportion.
    const auto moved = [&](int edge, bool keepsNear, bool keepsFar, bool proportional) -> std::optional<int> {
        // Proportion wins over the fixed distances. An empty earlier area gives no proportion and
        // would divide by zero; the product is taken in 64 bits so that it cannot overflow.
        if (proportional && areaBefore > 0)
            return static_cast<int>(qint64{edge} * areaNow / areaBefore);
        if (keepsNear || keepsFar)
            return keepsFar ? edge + areaNow - areaBefore : edge;
        return std::nullopt;
    };
    const std::optional<int> start = moved(span.start, bits & 1, false, bits & 16);
    const std::optional<int> end = moved(span.start + span.length, false, bits & 4, bits & 64);
    // With both edges held the span stretches. If the area shrinks so far that the edges cross,
    // the length stops at 0: start 10, length 50 and bits 5 in an area going from 100 to 30 put
    // the end at -10.
    if (start && end)
        return {*start, std::max(*end - *start, 0)};
    // With one edge held the span moves and keeps its length; with none it stays where it is.
    return {end ? *end - span.length : start.value_or(span.start), span.length};
}

// Searches nested layouts depth first and returns the one that holds the widget directly. Items
// that are no layouts give a null inner layout, which ends the recursion.
QLayout* layoutHolding(QLayout* layout, const QWidget* widget) {
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (layout->itemAt(i)->widget() == widget)
            return layout;
        if (QLayout* inner = layoutHolding(layout->itemAt(i)->layout(), widget))
            return inner;
    }
    return nullptr;
}

} // namespace

QLayout* Control::placingLayout() const {
    // The window test must come first: a widget without a parent is a window, so parentWidget() is
    // not null after it.
    return widget_->isWindow() ? nullptr : layoutHolding(widget_->parentWidget()->layout(), widget_);
}

void Control::moveTo(QPoint position) {
    if (QLayout* layout = placingLayout())
        layout->removeWidget(widget_);
    widget_->move(position);
    // Forgets the anchors' base, so the next change of the area measures from the new position.
    anchoredAt_.reset();
}

// A size of 0 or more in ownSize_ counts as chosen by code, and fitToContents() prefers it to the
// contents. Inside a layout it is just a minimum, since the layout decides the real width.
void Control::setWidth(int width) {
    ownSize_.setWidth(std::max(width, 0));
    if (placingLayout())
        widget_->setMinimumWidth(ownSize_.width());
    else
        resizeTo({ownSize_.width(), height()});
}

void Control::setHeight(int height) {
    ownSize_.setHeight(std::max(height, 0));
    if (placingLayout())
        widget_->setMinimumHeight(ownSize_.height());
    else
        resizeTo({width(), ownSize_.height()});
}

// A negative width or height leaves that size alone. The move comes first because it takes the
// control out of its layout, after which the sizes apply exactly and not as minimums.
void Control::Move(int left, int top, int width, int height) {
    moveTo({left, top});
    if (width >= 0)
        setWidth(width);
    if (height >= 0)
        setHeight(height);
}

// While this is on, ownSize_ is ignored but kept, so switching it off brings the chosen size back.
void Control::setAutoSize(bool on) {
    autoSize_ = on;
    fitToContents();
}

void Control::resizeTo(QSize size) {
    widget_->resize(size);
    anchoredAt_.reset();
    followAnchors();
}

/// What the widget asks for, and room for the members that are placed by coordinates.
QSize Control::contentsSize() const {
    // Until a window shows, its layouts do not hear that their widgets have changed.
    for (QLayout* layout : widget_->findChildren<QLayout*>()) {
        layout->invalidate();
        if (layout->parentWidget())
            layout->parentWidget()->updateGeometry();
    }
    QSize size = widget_->sizeHint();
    for (const Control* member : controls()) {
        // Members in another parent widget or in a layout are left out; a layout's needs are
        // already in the size hint.
        if (member->widget_->parentWidget() != widget_ || member->placingLayout())
            continue;
        const QRect place = member->widget_->geometry();
        // QRect::right() is the last pixel inside, hence the 1: a member at 10 with a width of 90
        // asks for 10 + 90 + 8 = 108.
        size = size.expandedTo({place.right() + 1 + contentsMargin, place.bottom() + 1 + contentsMargin});
    }
    return size;
}

void Control::fitToContents() {
    const QSize contents = contentsSize();
    const QSize own = autoSize_ ? QSize() : ownSize_;
    // The chosen size comes first, then the contents, then the present size; -1 stands for not
    // known.
    const auto choose = [](int own, int contents, int now) {
        return own >= 0 ? own : contents >= 0 ? contents : now;
    };
    QSize size(choose(own.width(), contents.width(), width()),
               choose(own.height(), contents.height(), height()));
    // Text that wraps needs a height that fits the chosen width. With a layout, the height found
    // above remains the lower limit.
    if (own.height() < 0 && widget_->hasHeightForWidth())
        size.setHeight(
            std::max(widget_->heightForWidth(size.width()), widget_->layout() ? size.height() : 0));

    if (placingLayout()) {
        const QSize least = widget_->sizeHint().isValid() ? own : own.expandedTo(contents);
        widget_->setMinimumSize(widget_->minimumSize().expandedTo(least));
    }
    // What shows already keeps the size that its layout, its anchors or the user gave it.
    if (!widget_->isVisible() || !(placingLayout() || widget_->isWindow() || anchoredAt_))
        resizeTo(size);
}

void Control::followAnchors() {
    const QSize area = anchorArea();
    // Nothing moves until arrangedFor_ holds a first area to compare with, and an unchanged area
    // ends the recursion.
    if (!arrangedFor_.isValid() || area == arrangedFor_)
        return;
    const QSize earlier = std::exchange(arrangedFor_, area);
    for (Control* member : controls()) {
        if (member->anchor != 0 && !member->placingLayout()) {
            // The base is taken once and reused for later changes, so rounding does not add up. An
            // edge at 10 in proportion goes to 3 when the area shrinks from 100 to 33, and back to
            // 10 at 100; going on from 3 would give 9.
            if (!member->anchoredAt_)
                member->anchoredAt_ = {member->widget_->geometry(), earlier};
            const auto [place, base] = *member->anchoredAt_;
            // The horizontal bits 2, 8, 32 and 128 lie one place above the vertical ones, so the
            // shift lets both axes share anchored(). An anchor of 10 becomes 5 here and stretches
            // the width.
            const Span x =
                anchored({place.x(), place.width()}, member->anchor >> 1, base.width(), area.width());
            const Span y =
                anchored({place.y(), place.height()}, member->anchor, base.height(), area.height());
            // Sets the geometry directly, because resizeTo() would drop the base that was just
            // used.
            member->widget_->setGeometry(x.start, y.start, x.length, y.length);
        }
        // Runs for members in layouts and without anchors too, as their own areas may have
        // changed.
        member->followAnchors();
    }
}

} // namespace kelo
