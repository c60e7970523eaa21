/*
 * Builds a one-row grid under a source grid and fills it with sums of the source's columns. `Init`
 * looks the source up by name and attaches to it; attaching makes the row cursor, copies look and
 * columns, takes room from the source and binds the handlers that keep both grids in step.
 * `calctotal` then queries the sums and writes them as text into the row cursor, from which the
 * grid shows them. Attaching has to come first, because `source_` gates both the totals and the
 * handlers. The handlers share `busy_`, which stops the two grids from setting each other off in
 * turn.
 */
#include "kelo_class/kelo_class/gridfooter.h"

#include "platform/core/format.h"
#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/index.h"
#include "platform/tables/table.h"
#include "platform/ui/grid/column.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace kelo {

KELO_CLASS(gridfooter);

namespace {

constexpr int rightAligned = 1;
// Bits of a grid's scroll bar setting: a source with both bars holds 3, and masking that with
// `verticalBar` leaves 2.
constexpr int horizontalBar = 1;
constexpr int verticalBar = 2;
/// Wide enough for any total in the session's number format.
constexpr int shownWidth = 60;

// Columns count from 0 here and fields from 1: column 0 is kept in t1, column 4 in t5.
QString fieldOf(int column) {
    return QString("t%1").arg(column + 1);
}

/// The scroll bar of the columns that scroll sideways. The source keeps its own hidden: it still holds how
/// far the source is scrolled, to the pixel, so that footer and source line up exactly, also within a column.
QScrollBar& sideways(const Grid& grid) {
    // With two locked columns this asks for the view of column 3, the first one that is not
    // locked.
    return *grid.viewOf(grid.lockColumns() + 1).horizontalScrollBar();
}

/// Tells of the moves of a widget, which raise no event of its control when its size stays.
class MoveWatch : public QObject {
public:
    // The owner is the QObject parent, so the watch is deleted along with it, and Qt then drops it
    // from the watched widget's filters.
    MoveWatch(QObject* owner, std::function<void()> moved) : QObject(owner), moved_(std::move(moved)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move)
            moved_();
        // False passes the event on to the widget; true would swallow the move.
        return false;
    }

private:
    std::function<void()> moved_;
};

} // namespace

gridfooter::gridfooter() {
    // Stays hidden until `attachtogrid` has something to show.
    setVisible(false);
    setHeaderHeight(0);
    setReadOnly(true);
    setScrollBars(0);
    setDeleteMark(false);
    tabStop = false;
}

bool gridfooter::Init() {
    if (!zebgrid::Init())
        return false;
    Object* holder = owner();
    Object* named = holder && !csourcegrid.isEmpty() ? holder->member(csourcegrid) : nullptr;
    auto* source = dynamic_cast<Grid*>(named);
    // A source that is absent, is no grid or has no columns yet does not fail `Init`. The screen
    // can build it later and then call `attachtogrid` and `calctotal` itself.
    if (source && !source->columns().empty()) {
        attachtogrid(named->shared_from_this());
        calctotal();
    }
    return true;
}

void gridfooter::Destroy() {
    if (!crecordsourcecursor.isEmpty()) {
        // The grid lets go of the cursor before the cursor is closed, so that it is not left bound
        // to a closed alias.
        setRecordSource({});
        cursors::WorkAreas::current().close(crecordsourcecursor);
    }
    // From here on the handlers bound to the source return at once, even while this object still
    // exists.
    source_ = nullptr;
    zebgrid::Destroy();
}

bool gridfooter::When() {
    // Tabbing in finds no mouse button down and is refused. A press of the mouse, as on the scroll
    // bar, gets through, and so do the footer's own steps while `busy_` is set.
    return busy_ || QApplication::mouseButtons() != Qt::NoButton;
}

void gridfooter::attachtogrid(const ObjectPtr& oSrcGrd) {
    auto* source = dynamic_cast<Grid*>(oSrcGrd.get());
    if (!source || source->columns().empty())
        return;
    const int count = static_cast<int>(source->columns().size());
    // The row cursor has one field per column, so another column count needs a new one; with the
    // same count the old cursor and its texts stay.
    if (crecordsourcecursor.isEmpty() || static_cast<int>(columns().size()) != count)
        makeRowCursor(count);
    source_ = source;
    copyLook(*source);
    setWidth(source->width());
    // Done at the first attaching only: each further pass would shrink the source again, and would
    // find its horizontal bar already gone.
    if (!lisattached) {
        const int band = source->rowHeight() + 2 * source->gridLineWidth;
        const bool sideways = source->scrollBars() & horizontalBar;
        const int barHeight = sideways ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        setHeight(band + barHeight);
        setScrollBars(sideways ? horizontalBar : 0);
        source->setScrollBars(source->scrollBars() & verticalBar);
        // The anchor is 0 just for this change of height; the old value returns at the end of the
        // block.
        const Scoped unanchored(source->anchor, 0);
        source->setHeight(source->height() - band - barHeight);
    }
    // An alias that is already set is kept, including one filled in by an earlier attaching.
    if (csourcegrdalias.isEmpty())
        csourcegrdalias = source->recordSource();
    copyColumns(*source);
    // Comes after the source has its final height, from which the footer's top is worked out.
    placeUnder(*source);
    setVisible(true);
    follow(*source);
    lisattached = true;
}

void gridfooter::makeRowCursor(int columns) {
    // The name is made once and then kept, so control sources built from it stay the same when the
    // cursor is made again.
    if (crecordsourcecursor.isEmpty())
        crecordsourcecursor = "GF" + uniqueName();
    QStringList fields;
    for (int column = 0; column < columns; ++column)
        fields << fieldOf(column) + QString(" C(%1)").arg(shownWidth);
    {
        // The script moves to another work area; the guard brings the caller's back when the block
        // ends. The blank record it appends is the single row that `show` and `shownText` go to.
        const cursors::SelectedArea selected(cursors::WorkAreas::current().selected());
        execScript("SELECT 0\nCREATE CURSOR " + crecordsourcecursor + " (" + fields.join(", ") +
                   ")\nAPPEND BLANK");
    }
    setRecordSource(crecordsourcecursor);
}

// Copied at attaching only: a later change of the source's colours or font reaches the footer at
// the next attaching.
void gridfooter::copyLook(Grid& source) {
    setBackColor(source.backColor());
    setForeColor(source.foreColor());
    setDeleteMark(source.deleteMark());
    setFontName(source.fontName());
    setFontSize(source.fontSize());
    setFontBold(source.fontBold());
    setFontItalic(source.fontItalic());
    setFontUnderline(source.fontUnderline());
    setGridLines(source.gridLines());
    setGridLineColor(source.gridLineColor());
    gridLineWidth = source.gridLineWidth;
    setRowHeight(source.rowHeight());
    // The footer's one row must never look selected.
    setHighlightBackColor(source.backColor());
    setHighlightForeColor(source.foreColor());
    setReadOnly(true);
}

void gridfooter::copyColumns(Grid& source) {
    const std::vector<Column*> from = source.columns();
    // Set before `columns()` is read below, so that `to` has an entry for each index of `from`.
    setColumnCount(static_cast<int>(from.size()));
    setLockColumns(source.lockColumns());
    const std::vector<Column*> to = columns();
    for (std::size_t i = 0; i < from.size(); ++i) {
        Column& column = *to[i];
        column.setName(from[i]->name());
        // Column i is bound to field i, which lets `show` and `shownText` use one index for both.
        column.setControlSource(crecordsourcecursor + '.' + fieldOf(static_cast<int>(i)));
        column.setAlignment(from[i]->alignment());
        column.setBackColor(from[i]->backColor());
        column.setForeColor(from[i]->foreColor());
        // The source's mask is not taken over, since the footer shows text that is already
        // formatted.
        column.setInputMask({});
        // The totals are kept as text padded to the field's width; shown trimmed, they align as numbers.
        column.setFormat("T");
        column.setFontName(from[i]->fontName());
        column.setFontSize(from[i]->fontSize());
        column.setFontBold(true);
        column.setWidth(from[i]->width());
        column.setReadOnly(true);
        // No cell control: the footer's current cell must not look like one to type into.
        column.setCurrentControlName({});
    }
    setReadOnly(true);
}

void gridfooter::placeUnder(Grid& source) {
    // A source at top 50 and 200 high puts the footer at 250. The footer's height is left alone.
    Move(source.left(), source.top() + source.height(), source.width());
}

void gridfooter::follow(Grid& source) {
    // The source outlives a footer that its screen removes: a binding of a footer that is gone does nothing.
    const auto inStep = [this](const std::function<void()>& step) {
        // The returned function outlives this call, so it holds its own copy of `step` and a
        // pointer that turns null when the footer is deleted.
        return [self = QPointer<gridfooter>(this), step] {
            if (!self || !self->source_ || self->busy_)
                return;
            // A step changes one of the grids, whose events come back through these same bindings;
            // with `busy_` set they return at once instead of recursing.
            const Scoped busy(self->busy_, true);
            const cursors::SelectedArea selected(cursors::WorkAreas::current().selected());
            step();
        };
    };
    // Attached again after the source was rebuilt, it follows the new columns; what it follows already is
    // not bound twice.
    if (followedGrid_ != &source) {
        // This is a QPointer, so a deleted source reads as null, and a new grid at the same
        // address is still bound.
        followedGrid_ = &source;
        source.after("Resize", inStep([this] { placeUnder(*source_); }));
        source.widget()->installEventFilter(new MoveWatch(this, inStep([this] { placeUnder(*source_); })));
        source.after("AfterRowColChange", inStep([this] { matchSideways(); }));
        source.after("Scrolled", inStep([this] { matchSideways(); }));
        const auto bringSource = inStep([this] { sideways(*source_).setValue(sideways(*this).value()); });
        // The scroll bar tells of its action before the footer has moved.
        after("Scrolled", [this, bringSource] { QTimer::singleShot(0, this, bringSource); });
    }
    // Columns deleted in a rebuild have turned null here; dropping them keeps the list from
    // growing with each attaching.
    followedColumns_.removeAll(nullptr);
    for (Column* column : source.columns()) {
        if (followedColumns_.contains(column))
            continue;
        followedColumns_.append(column);
        column->after("Resize", inStep([this] { matchColumnWidths(); }));
    }
}

void gridfooter::matchColumnWidths() {
    const std::vector<Column*> from = source_->columns();
    const std::vector<Column*> to = columns();
    // Stops at the shorter list, as the source may have gained or lost columns since it was
    // attached. Equal widths are skipped to avoid needless resizing.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (to[i]->width() != from[i]->width())
            to[i]->setWidth(from[i]->width());
    if (lockColumns() != source_->lockColumns())
        setLockColumns(source_->lockColumns());
}

void gridfooter::matchSideways() {
    // Widths come first because they decide how far the footer can scroll: Qt cuts a value beyond
    // the bar's range down to its maximum.
    matchColumnWidths();
    sideways(*this).setValue(sideways(*source_).value());
}

QString gridfooter::totalsQuery(const QStringList& names, Arguments& bound) const {
    const std::vector<Column*> from = source_->columns();
    QStringList sums;
    for (const QString& name : names) {
        const auto found = std::find_if(from.begin(), from.end(),
                                        [&](const Column* column) { return sameName(column->name(), name); });
        if (found == from.end())
            throw Error(errors::badArgument, "Stupac " + name + " nije u gridu " + source_->name() + ".");
        // Sums keep the order of `names`; `calctotal` relies on it to pair sums[i] with names[i].
        sums << "SUM(" + (*found)->controlSource() + ')';
    }
    QStringList conditions;
    const cursors::CursorPtr rows = cursors::WorkAreas::current().get(csourcegrdalias);
    // The range belongs to the cursor's current order, so its limits are compared with that
    // index's key expression.
    if (const auto& range = rows->keyRange()) {
        const tables::IndexPtr order = rows->table()->findIndex(rows->order());
        const QString key = order->definition().key;
        // A text limit is a prefix of the key, as the range itself takes it.
        const auto part = [&](const Value& limit) {
            // For the limit "AB" the condition uses SUBSTR(key, 1, 2), so "ABC" still counts as
            // within an upper limit of "AB", where comparing the whole key would leave it out.
            return limit.isText() ? QString("SUBSTR(%1, 1, %2)").arg(key).arg(limit.text().size()) : key;
        };
        // A null limit means that this end of the range is open, and adds no condition.
        if (!range->low.isNull()) {
            conditions << part(range->low) + " >= ?";
            // Values are pushed in the order of their question marks: low first, then high.
            bound.push_back(range->low);
        }
        if (!range->high.isNull()) {
            conditions << part(range->high) + " <= ?";
            bound.push_back(range->high);
        }
    }
    // The parentheses keep an OR inside the filter from getting round the range conditions joined
    // to it by AND.
    if (!rows->filter().isEmpty())
        conditions << '(' + rows->filter() + ')';
    QString query = "SELECT " + sums.join(", ") + " FROM " + csourcegrdalias + " WITH (BUFFERING = .T.)";
    if (!conditions.isEmpty())
        query += " WHERE " + conditions.join(" AND ");
    return query;
}

void gridfooter::calctotal() {
    if (csumcolumns.trimmed().isEmpty() || !source_)
        return;
    const cursors::SelectedArea selected(cursors::WorkAreas::current().selected());
    QStringList names;
    // Empty entries are skipped: "a, ,b" gives the two names a and b.
    for (const QString& name : csumcolumns.split(u','))
        if (!trimmed(name).isEmpty())
            names << trimmed(name);
    Arguments bound;
    const tables::TablePtr totals = sql::select(totalsQuery(names, bound), bound);
    std::vector<Value> sums;
    if (totals->recordCount() > 0) {
        const QByteArray row = totals->record(1);
        for (int field = 0; field < totals->layout().fieldCount(); ++field)
            sums.push_back(totals->layout().read(row.constData(), field, totals.get()));
    }
    const QString label = ctotallabelexpression.isEmpty() ? "TOTAL" : evaluate(ctotallabelexpression).text();
    // Written before the sums, so a column that is named for both ends up showing its sum.
    if (!ccolwithlabel.isEmpty())
        show(ccolwithlabel, label, 0);
    // With no result row, or a first sum that is not a number, each summed column shows "0".
    const bool any = !sums.empty() && sums.front().isNumber();
    for (int i = 0; i < names.size(); ++i)
        show(names[i], any ? trimmed(displayText(sums[i], settings())) : "0", rightAligned);
    Refresh();
}

void gridfooter::show(const QString& columnName, const QString& text, int alignment) {
    const std::vector<Column*> all = columns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A name that matches no column writes nothing and raises no error.
        if (!sameName(all[i]->name(), columnName))
            continue;
        all[i]->setAlignment(alignment);
        const cursors::CursorPtr row = cursors::WorkAreas::current().get(crecordsourcecursor);
        row->goTop();
        row->setValue(static_cast<int>(i), text);
    }
}

QString gridfooter::shownText(const QString& columnName) const {
    const std::vector<Column*> all = columns();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (sameName(all[i]->name(), columnName)) {
            // Reads the row cursor rather than the screen, and trims off the blanks that pad the
            // field. An unknown column gives a null string.
            const cursors::CursorPtr row = cursors::WorkAreas::current().get(crecordsourcecursor);
            row->goTop();
            return trimmed(row->value(static_cast<int>(i)).text());
        }
    return {};
}

} // namespace kelo
