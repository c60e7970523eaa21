// The print-out of a data grid: the visible columns side by side at their widths on the screen, shrunk to
// the paper when they are wider, across the sheet when they do not fit down it. Each page has its three
// header texts above the captions and its three footer texts at the bottom.

#include "platform/ui/data_grid/cell_text.h"
#include "platform/ui/data_grid/data_grid.h"

#include <QHeaderView>

namespace kelo::data_grid {
namespace {

constexpr double margin = 10;    // millimetres, around the page
constexpr double lineHeight = 5; // of a row, a group's heading or footer
constexpr double textHeight = 6; // of a header or footer text
constexpr double indent = 4;     // of each level of groups
// A column of 100 pixels takes about 26.5 mm.
constexpr double millimetresPerPixel = 25.4 / 96;

/// A line of the body: a heading spans the page, the others have a text per printed column.
struct Line {
    enum class Kind { Row, Heading, Footer } kind = Kind::Row;
    QStringList cells;
    int level = 0;
};

// Lays the grid out in three steps: all lines first, then the columns and the paper, then the
// pages, because the page count must be known before the first page is made. The lists only grow,
// so an object serves for one `document` call.
class Printout {
public:
    Printout(DataGrid& grid, bool selectedOnly) : grid_(grid), model_(grid.model()) {
        for (int place = 0; place < grid.columnCount(); ++place)
            if (const int number = grid.columnAt(place); grid.column(number).visible)
                columns_.push_back(number);
        // The selection comes as positions, while printing asks by row, so each position is
        // translated through `order`. With nothing selected all entries stay false and no row
        // prints.
        if (selectedOnly) {
            selected_.assign(grid.rowCount(), false);
            for (int position : grid.selectedPositions())
                selected_[model_.order()[position]] = true;
        }
    }

    report::Document document() {
        if (const Group* root = model_.root())
            addGroup(*root);
        else
            for (int row : model_.order())
                addRow(row);
        // Must come before the measures below, since it chooses the paper whose height they use.
        placeColumns();
        // Upright, the body runs from 22 mm to 281 mm, which holds 51 lines of 5 mm; across, it
        // ends at 194 mm and holds 34. The extra millimetre clears the rule under the captions.
        const double bodyTop = margin + textHeight + lineHeight + 1;
        const double bodyBottom = paper_.height() - margin - textHeight;
        const int linesPerPage = std::max(1, static_cast<int>((bodyBottom - bodyTop) / lineHeight));
        // Rounds up: 102 lines at 51 a page make 2 pages, 103 make 3. Without lines there is still
        // one page, with captions and page texts.
        const int pages = std::max(1, (static_cast<int>(lines_.size()) + linesPerPage - 1) / linesPerPage);
        report::Document document{.paper = paper_, .pages = {}};
        for (int page = 0; page < pages; ++page) {
            // Runs before the texts are put on the sheet, so that what it changes in `pageTexts`
            // shows on this very page. The change stays for the pages after it.
            if (grid_.beforePage)
                grid_.beforePage(page + 1, pages);
            report::Page& sheet = document.pages.emplace_back();
            putPageTexts(sheet);
            putCaptions(sheet);
            const size_t first = static_cast<size_t>(page) * linesPerPage;
            for (size_t line = first; line < std::min(lines_.size(), first + linesPerPage); ++line)
                putLine(sheet, lines_[line], bodyTop + static_cast<double>(line - first) * lineHeight);
        }
        return document;
    }

private:
    bool prints(int row) const { return selected_.empty() || selected_[row]; }

    void addRow(int row) {
        if (!prints(row))
            return;
        Line line;
        // No group is needed, as `text` reads only the row number for an item of this kind.
        const GridModel::Item item{GridModel::Kind::Row, nullptr, row};
        for (int number : columns_)
            line.cells.append(model_.text(item, number));
        lines_.push_back(std::move(line));
    }

    /// The rows that print under the group, at every depth.
    std::vector<int> printedRows(const Group& group) const {
        std::vector<int> rows;
        const std::function<void(const Group&)> visit = [&](const Group& each) {
            for (const auto& inner : each.groups)
                visit(*inner);
            for (int row : each.rows)
                if (prints(row))
                    rows.push_back(row);
        };
        visit(group);
        return rows;
    }

    // Adds the heading, the inner groups or rows, and the footer, in the order of the screen. A
    // group none of whose rows print leaves no trace. The root has no grouping column, hence no
    // heading, and its footer closes the whole print-out.
    void addGroup(const Group& group) {
        const std::vector<int> rows = printedRows(group);
        if (rows.empty())
            return;
        const int level = std::max(group.level, 0);
        if (group.level >= 0) {
            // The heading as the grid shows it, but with the rows that print.
            Group heading;
            // `text` reads just these three of a heading's group, and gives the same words for
            // every column, so column 0 will do. The stand-alone group may go afterwards, as the
            // line keeps only the text.
            heading.level = group.level;
            heading.key = group.key;
            heading.rowCount = static_cast<int>(rows.size());
            lines_.push_back(
                {Line::Kind::Heading, {model_.text({GridModel::Kind::Group, &heading}, 0)}, level});
        }
        for (const auto& inner : group.groups)
            addGroup(*inner);
        for (int row : group.rows)
            addRow(row);

        // The totals are worked out anew from the printing rows: of the values 10, 20 and 30 with
        // the first two selected, the sum is 30, not 60. They are indexed by column number, as
        // `text` expects, so hidden columns have an entry too.
        Group footer;
        footer.totals.assign(grid_.columnCount(), Value::null());
        for (int number = 0; number < grid_.columnCount(); ++number) {
            const GridColumn& column = grid_.column(number);
            // A column without data can only count rows; any other total of it stays null and
            // prints as nothing.
            if (column.aggregate != Aggregate::None &&
                (column.field >= 0 || column.aggregate == Aggregate::Count))
                footer.totals[number] = aggregate(
                    column.aggregate,
                    column.field >= 0 ? grid_.rows().column(column.field) : std::vector<Value>{}, rows);
        }
        Line line{Line::Kind::Footer, {}, level};
        for (int number : columns_)
            line.cells.append(model_.text({GridModel::Kind::Footer, &footer}, number));
        lines_.push_back(std::move(line));
    }

    // Sets the unscaled lefts and widths in millimetres. Upright paper has room for 190 mm, paper
    // laid across for 277. Columns of 800 pixels together, about 212 mm, go across at full size;
    // 1200 pixels, 317.5 mm, go across shrunk to about 0.87. Narrow columns are never stretched.
    void placeColumns() {
        double width = 0;
        for (int number : columns_) {
            lefts_.push_back(width);
            widths_.push_back(grid_.column(number).width * millimetresPerPixel);
            width += widths_.back();
        }
        paper_ = width > 210 - 2 * margin ? QSizeF(297, 210) : QSizeF(210, 297);
        const double room = paper_.width() - 2 * margin;
        scale_ = width > room ? room / width : 1;
    }

    bool showsNumbers(int number) const {
        const GridColumn& column = grid_.column(number);
        return column.field >= 0 &&
               Value::emptyOf(grid_.rows().fields()[column.field].valueType()).isNumber();
    }

    // Half a millimetre stays free on either side, after scaling, so that neighbouring texts keep
    // 1 mm apart.
    QRectF cell(size_t column, double top) const {
        return {margin + lefts_[column] * scale_ + 0.5, top, widths_[column] * scale_ - 1, lineHeight};
    }

    void put(report::Page& sheet, QRectF place, const QString& text, Qt::Alignment alignment,
             bool bold = false) {
        // An empty text adds no piece to the page.
        if (text.isEmpty())
            return;
        QFont font = font_;
        font.setBold(bold);
        sheet.pieces.push_back({report::ObjectKind::Label, place, text, font, alignment});
    }

    void putPageTexts(report::Page& sheet) {
        const double width = paper_.width() - 2 * margin;
        const double bottom = paper_.height() - margin - textHeight;
        // In the order of `PageTexts`: middle, left, right. All three share one rectangle of full
        // width and differ only in alignment.
        const Qt::Alignment sides[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight};
        for (int text = 0; text < 3; ++text) {
            put(sheet, {margin, margin, width, textHeight}, grid_.pageTexts.headers[text], sides[text], true);
            put(sheet, {margin, bottom, width, textHeight}, grid_.pageTexts.footers[text], sides[text]);
        }
    }

    void putCaptions(report::Page& sheet) {
        const double top = margin + textHeight;
        for (size_t column = 0; column < columns_.size(); ++column)
            put(sheet, cell(column, top), grid_.column(columns_[column]).caption,
                model_.showsNumbers(columns_[column]) ? Qt::AlignRight : Qt::AlignLeft, true);
        // The rule lies at 21 mm, just under the captions and 1 mm above the body.
        sheet.pieces.push_back({report::ObjectKind::Line,
                                {margin, top + lineHeight, paper_.width() - 2 * margin, 0.5},
                                {},
                                {},
                                {}});
    }

    void putLine(report::Page& sheet, const Line& line, double top) {
        if (line.kind == Line::Kind::Heading) {
            // Only headings are indented, so level 1 starts at 14 mm; rows and footers keep to
            // their columns, so that figures line up across levels.
            const double left = margin + line.level * indent;
            put(sheet, {left, top, paper_.width() - margin - left, lineHeight}, line.cells.front(),
                Qt::AlignLeft, true);
            return;
        }
        for (size_t column = 0; column < columns_.size(); ++column) {
            const bool number = line.kind == Line::Kind::Footer || model_.showsNumbers(columns_[column]);
            put(sheet, cell(column, top), line.cells[static_cast<int>(column)],
                number ? Qt::AlignRight : Qt::AlignLeft, line.kind == Line::Kind::Footer);
        }
    }

    DataGrid& grid_;
    const GridModel& model_;
    std::vector<int> columns_;
    // Indexed by the row's number in the grid's rows, not by its position.
    std::vector<bool> selected_; // empty when every row prints
    std::vector<Line> lines_;
    // Millimetres from the left margin, before `scale_` is applied.
    std::vector<double> lefts_;
    std::vector<double> widths_;
    QSizeF paper_;
    double scale_ = 1;
    QFont font_{"DejaVu Sans", 8};
};

} // namespace

// Each call starts a fresh `Printout`, so it takes the columns, grouping and selection as they are
// at that moment.
report::Document DataGrid::printout(bool selectedOnly) {
    return Printout(*this, selectedOnly).document();
}

} // namespace kelo::data_grid
