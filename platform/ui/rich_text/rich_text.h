#pragma once

#include <QColor>
#include <QString>

#include <vector>

class QTextDocument;

namespace kelo::rich_text {

/// What is empty, 0 or invalid is left to whoever shows the text.
struct Style {
    QString font;
    int halfPoints = 0;
    QColor colour;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const Style&) const = default;
};

/// Its text may hold tabs, and `QChar::LineSeparator` for a new line within the paragraph.
struct Run {
    QString text;
    Style style;

    bool operator==(const Run&) const = default;
};

enum class Alignment { Left, Centre, Right, Justified };

struct Paragraph {
    std::vector<Run> runs;
    Alignment alignment = Alignment::Left;

    /// Neighbouring texts of one style become one run.
    void append(const QString& text, const Style& style);
    bool operator==(const Paragraph&) const = default;
};

/// Formatted text, as much of it as the editor keeps. It needs no display.
using RichText = std::vector<Paragraph>;

/// Replaces the document's contents, and forgets what could be undone in it.
void fillDocument(QTextDocument& document, const RichText& text);
/// Every run gets a font and a size, so that other programs show what the document shows.
RichText contentsOf(const QTextDocument& document);

} // namespace kelo::rich_text
