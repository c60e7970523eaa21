/*
 * Lays a report out by walking the cursor once per run and turning bands into positioned pieces on
 * pages. layOut runs Pages twice, the second time with the page count found by the first. In a
 * run, changes in the group keys decide which footers and headers go between the detail rows;
 * place breaks the page when needed, and putDown writes the pieces with their texts. Totals are
 * kept per object beside the definition, and when they are added to and reset relative to the
 * placing of bands decides what each band shows.
 */
#include "platform/ui/report/layout.h"

#include "platform/core/format.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/ui/report/total.h"

namespace kelo::report {
namespace {

/// One run over the rows: it places the bands, breaks the pages and keeps the totals.
class Pages {
public:
    // Gives each object with a total its own counter, keyed by the object's address, so the
    // definition must stay alive and unmoved during the run.
    Pages(const Definition& definition, int pageTotal)
        : definition_(definition), pageNumber_("_pageno", 0), pageTotal_("_pagetotal", pageTotal) {
        for (const Band* band : definition.bands())
            for (const ReportObject& object : band->objects)
                if (object.total != TotalKind::None)
                    totals_.emplace(&object, Total(object.total));
    }

    Document run(cursors::Cursor& rows);

private:
    double pageFooterTop() const;
    void startPage();
    void endPage();
    /// Starts a new page when the band does not fit on this one, then, when asked, adds the row to the
    /// totals.
    void place(const Band& band, bool addsToTotals = false);
    void addToTotals();
    void resetTotals(TotalReset::At at, int fromGroup = 0);
    void putDown(const Band& band, double top);
    QString textOf(const ReportObject& object);
    std::vector<Value> groupKeys() const;

    const Definition& definition_;
    Document document_;
    double top_ = 0;     ///< where the next band goes
    double bodyTop_ = 0; ///< below the page's headers
    Private pageNumber_;
    Private pageTotal_;
    std::map<const ReportObject*, Total> totals_;
};

// The lower limit for bands. On paper 297 high with a margin of 10 and a footer of 15 it lies at
// 272.
double Pages::pageFooterTop() const {
    const double footer = definition_.pageFooter ? definition_.pageFooter->height : 0;
    return definition_.paper.height() - definition_.topMargin - footer;
}

void Pages::startPage() {
    document_.pages.emplace_back();
    // Set before any band goes down, so that the title and page header see the new page's number;
    // page totals are reset for the same reason.
    pageNumber_.value() = static_cast<int>(document_.pages.size());
    top_ = definition_.topMargin;
    resetTotals(TotalReset::At::Page);
    if (document_.pages.size() == 1 && definition_.title) {
        putDown(*definition_.title, top_);
        top_ += definition_.title->height;
    }
    if (definition_.pageHeader) {
        putDown(*definition_.pageHeader, top_);
        top_ += definition_.pageHeader->height;
    }
    // Lets place tell a page that holds only its headers from one with bands on it.
    bodyTop_ = top_;
}

void Pages::endPage() {
    if (definition_.pageFooter)
        putDown(*definition_.pageFooter, pageFooterTop());
}

// The break comes before the row is added, so the closing page's footer shows totals without this
// row and the row counts toward the new page. With the footer at 272, a band of 8 at 264 still
// fits, while at 265 it moves on.
void Pages::place(const Band& band, bool addsToTotals) {
    // A band taller than a whole page goes where it is and runs over the footer, rather than without end.
    if (top_ + band.height > pageFooterTop() && top_ > bodyTop_) {
        endPage();
        startPage();
    }
    if (addsToTotals)
        addToTotals();
    putDown(band, top_);
    top_ += band.height;
}

// Feeds the current row to every total, whichever band its object is in; run asks for this once
// per row, with the detail band.
void Pages::addToTotals() {
    for (auto& [object, total] : totals_)
        total.add(object->expression.evaluate());
}

// A group reset also clears the totals of the groups inside it, those with higher numbers.
void Pages::resetTotals(TotalReset::At at, int fromGroup) {
    for (auto& [object, total] : totals_)
        if (object->reset.at == at && (at != TotalReset::At::Group || object->reset.group >= fromGroup))
            total.reset();
}

QString Pages::textOf(const ReportObject& object) {
    if (object.kind == ObjectKind::Label)
        return object.label;
    // An object with a total shows the result so far, not its expression for the current row.
    const auto total = totals_.find(&object);
    const Value value = total == totals_.end() ? object.expression.evaluate() : total->second.result();
    if (value.isNull())
        return {};
    if (!object.picture.isEmpty())
        return formatPicture(value, object.picture, settings());
    const QString text = displayText(value, settings());
    return value.isText() ? text.trimmed() : text;
}

void Pages::putDown(const Band& band, double top) {
    std::vector<Piece>& pieces = document_.pages.back().pieces;
    for (const ReportObject& object : band.objects) {
        const QRectF place = object.place.translated(definition_.leftMargin, top);
        // Lines and boxes carry no text, so their expression is not evaluated.
        const bool drawn = object.kind == ObjectKind::Line || object.kind == ObjectKind::Box;
        pieces.push_back({.kind = object.kind,
                          .place = place,
                          .text = drawn ? QString() : textOf(object),
                          .font = object.font,
                          .alignment = object.alignment});
    }
}

std::vector<Value> Pages::groupKeys() const {
    std::vector<Value> keys;
    for (const Band& header : definition_.groupHeaders)
        keys.push_back(header.groupBy.evaluate());
    return keys;
}

Document Pages::run(cursors::Cursor& rows) {
    document_.paper = definition_.paper;
    const auto groups = static_cast<int>(definition_.groupHeaders.size());
    const auto closeGroups = [&](int from) {
        // Closes from the innermost group outward, and resets each only after its footer has shown
        // the total.
        for (int group = groups - 1; group >= from; --group) {
            place(definition_.groupFooters[static_cast<size_t>(group)]);
            resetTotals(TotalReset::At::Group, group);
        }
    };
    startPage();
    std::vector<Value> earlierKeys;
    // The last row placed; 0 means none yet.
    tables::RecordNumber earlier = 0;
    for (rows.goTop(); !rows.isPastLast(); rows.skip()) {
        const tables::RecordNumber current = rows.recordNumber();
        // Taken while the cursor is on the new row, before it may step back for the footers.
        const std::vector<Value> keys = groupKeys();
        // The outermost group whose key changed, or the number of groups if none did. The first
        // row gives 0, so all headers appear. With two groups, going from (A, 1) to (A, 2) gives 1
        // and reopens only the inner one; going to (B, 1) gives 0 and reopens both.
        int changed = earlier == 0 ? 0 : groups;
        for (int group = 0; earlier != 0 && group < groups; ++group) {
            if (!(keys[static_cast<size_t>(group)] == earlierKeys[static_cast<size_t>(group)])) {
                changed = group;
                break;
            }
        }
        if (earlier != 0 && changed < groups) {
            // The footers show the last row of their group.
            rows.go(earlier);
            closeGroups(changed);
            // Headers, the detail band and the next skip need the new row again.
            rows.go(current);
        }
        for (int group = changed; group < groups; ++group)
            place(definition_.groupHeaders[static_cast<size_t>(group)]);
        place(definition_.detail, true);
        earlier = current;
        earlierKeys = keys;
    }
    // The loop leaves the cursor past the end, so it returns to the last row for the remaining
    // footers and the summary. Without rows no group was opened, and only the summary and page
    // bands appear.
    if (earlier != 0) {
        rows.go(earlier);
        closeGroups(0);
    }
    if (definition_.summary)
        place(*definition_.summary);
    endPage();
    return std::move(document_);
}

} // namespace

Document layOut(const Definition& definition, cursors::Cursor& rows) {
    // Must last through both runs, as the expressions read their fields from the selected area.
    const cursors::SelectedArea selected(rows.alias());
    // The first run counts the pages, which depends on the heights of the bands alone.
    const int pageTotal = static_cast<int>(Pages(definition, 0).run(rows).pages.size());
    return Pages(definition, pageTotal).run(rows);
}

} // namespace kelo::report
