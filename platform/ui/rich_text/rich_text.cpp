/*
 * Carries formatted text between the plain RichText structure and a Qt document: fillDocument
 * writes it in, contentsOf reads it out. Each direction has its own helpers for alignment and
 * style. A pass through both reduces a document to paragraphs, their alignment and styled runs.
 */
#include "platform/ui/rich_text/rich_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kelo::rich_text {
namespace {

Qt::Alignment flagsOf(Alignment alignment) {
    // Indexed by the enum's value, so the order must be that of Alignment.
    constexpr std::array flags{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    return flags.at(static_cast<size_t>(alignment));
}

// A block with none of the three flags counts as left.
Alignment alignmentOf(Qt::Alignment flags) {
    for (const Alignment alignment : {Alignment::Centre, Alignment::Right, Alignment::Justified}) {
        if (flags & flagsOf(alignment))
            return alignment;
    }
    return Alignment::Left;
}

QTextCharFormat formatOf(const Style& style) {
    QTextCharFormat format;
    if (!style.font.isEmpty())
        format.setFontFamilies({style.font});
    if (style.halfPoints > 0)
        format.setFontPointSize(style.halfPoints / 2.0);
    if (style.colour.isValid())
        format.setForeground(style.colour);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    return format;
}

Style styleOf(const QTextCharFormat& format, const QFont& defaultFont) {
    const QFont font = format.font().resolve(defaultFont);
    const bool coloured = format.foreground().style() != Qt::NoBrush;
    // A size of 10.5 points is kept as 21. A font sized in pixels reports -1 point, which becomes
    // 0, no size.
    return {.font = font.family(),
            .halfPoints = std::max(0, qRound(font.pointSizeF() * 2)),
            .colour = coloured ? format.foreground().color().toRgb() : QColor(),
            .bold = font.bold(),
            .italic = font.italic(),
            .underline = font.underline()};
}

} // namespace

void Paragraph::append(const QString& text, const Style& style) {
    if (!runs.empty() && runs.back().style == style)
        runs.back().text += text;
    else if (!text.isEmpty())
        runs.push_back({text, style});
}

void fillDocument(QTextDocument& document, const RichText& text) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Paragraph& paragraph : text) {
        // A cleared document already has one block, so three paragraphs need only two new ones.
        if (&paragraph != &text.front())
            cursor.insertBlock();
        QTextBlockFormat format;
        format.setAlignment(flagsOf(paragraph.alignment));
        cursor.setBlockFormat(format);
        for (const Run& run : paragraph.runs)
            cursor.insertText(run.text, formatOf(run.style));
    }
    cursor.endEditBlock();
    document.clearUndoRedoStacks();
    // RichTextBox takes an unmodified document to stand for the value as it was loaded.
    document.setModified(false);
}

RichText contentsOf(const QTextDocument& document) {
    RichText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph& paragraph = text.emplace_back();
        paragraph.alignment = alignmentOf(block.blockFormat().alignment());
        for (auto position = block.begin(); !position.atEnd(); ++position) {
            const QTextFragment fragment = position.fragment();
            // Pictures stand in the text as this character. A fragment of nothing else becomes
            // empty, and append adds no run for it.
            paragraph.append(fragment.text().remove(QChar::ObjectReplacementCharacter),
                             styleOf(fragment.charFormat(), document.defaultFont()));
        }
    }
    return text;
}

} // namespace kelo::rich_text
