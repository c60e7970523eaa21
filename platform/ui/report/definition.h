#pragma once

#include "platform/expr/expression.h"

#include <QFont>
#include <QRectF>

// A report definition is a table with a record per object of the report; docs/reports.md describes its
// fields. Reading it parses every expression, so a definition that reads without an error prints.

namespace kelo::report {

enum class BandKind {
    Title = 0,
    PageHeader = 1,
    GroupHeader = 3,
    Detail = 4,
    GroupFooter = 5,
    PageFooter = 7,
    Summary = 8
};
enum class ObjectKind { Label = 5, Line = 6, Box = 7, Field = 8 };
/// `Deviation`, the sample standard deviation, serves the data grid; report definitions do not name it.
enum class TotalKind { None, Count, Sum, Average, Lowest, Highest, Deviation };

/// Where a total starts again from nothing.
struct TotalReset {
    enum class At { Report, Page, Group } at = At::Report;
    int group = 0; ///< for `Group`: counted from 0, the outermost group first
};

/// A label, line, box or field, placed in millimetres from the top left corner of its band.
struct ReportObject {
    ObjectKind kind = ObjectKind::Label;
    QRectF place;
    QString label;         ///< the text of a label
    Expression expression; ///< of a field
    QString picture;       ///< a field's picture, as TRANSFORM takes it
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    TotalKind total = TotalKind::None;
    TotalReset reset;
};

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0;  ///< millimetres
    Expression groupBy; ///< of a group header: a new group begins where its value changes
    std::vector<ReportObject> objects;
};

struct Definition {
    QSizeF paper{210, 297}; ///< millimetres; A4 unless the report record says otherwise
    double leftMargin = 10;
    double topMargin = 10; ///< also the bottom margin
    std::optional<Band> title;
    std::optional<Band> pageHeader;
    std::vector<Band> groupHeaders; ///< the outermost group first
    Band detail;
    std::vector<Band> groupFooters; ///< in the order of their headers
    std::optional<Band> pageFooter;
    std::optional<Band> summary;

    /// Every band there is, in no particular order.
    std::vector<const Band*> bands() const;
};

/// The file of a report: the name with the extension frx unless it has one.
QString definitionFile(const QString& name);

/// Errors: 1 for a missing file, 2091 for a file that is no report definition or has an object that cannot
/// be.
Definition readDefinition(const QString& name);

} // namespace kelo::report
