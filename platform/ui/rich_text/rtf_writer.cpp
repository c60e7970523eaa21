#include "platform/core/code_page.h"
#include "platform/ui/rich_text/rtf.h"

namespace kelo::rich_text {
namespace {

QByteArray escaped(QChar letter) {
    if (letter == u'\t')
        return "\\tab ";
    if (letter == QChar::LineSeparator)
        return "\\line ";
    const int byte = CodePage::standard().byte(letter);
    if (byte < 0)
        return "\\u" + QByteArray::number(static_cast<qint16>(letter.unicode())) + '?';
    if (byte < ' ' || byte > '~')
        return "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
    const QByteArray plain(1, static_cast<char>(byte));
    return byte == '\\' || byte == '{' || byte == '}' ? '\\' + plain : plain;
}

QByteArray escaped(const QString& text) {
    QByteArray rtf;
    for (const QChar letter : text)
        rtf += escaped(letter);
    return rtf;
}

/// The entry's number in a table of the header, to which it is added when it is new.
template <typename T>
QByteArray numberIn(QList<T>& table, const T& entry) {
    if (!table.contains(entry))
        table.append(entry);
    return QByteArray::number(table.indexOf(entry));
}

class Writer {
public:
    QByteArray write(const RichText& text) {
        QByteArray body;
        for (const Paragraph& each : text)
            body += paragraph(each);
        return "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1" + fontTable() + colourTable() + "\r\n" + body + '}';
    }

private:
    QByteArray paragraph(const Paragraph& paragraph) {
        constexpr std::array alignments{"\\ql", "\\qc", "\\qr", "\\qj"};
        QByteArray rtf = QByteArray("\\pard") + alignments.at(static_cast<size_t>(paragraph.alignment));
        for (const Run& run : paragraph.runs)
            rtf += '{' + style(run.style) + ' ' + escaped(run.text) + '}';
        return rtf + "\\par\r\n";
    }

    QByteArray style(const Style& style) {
        QByteArray rtf = "\\f" + numberIn(fonts_, style.font);
        if (style.halfPoints > 0)
            rtf += "\\fs" + QByteArray::number(style.halfPoints);
        if (style.colour.isValid())
            rtf += "\\cf" + numberIn(colours_, style.colour);
        return rtf + (style.bold ? "\\b" : "") + (style.italic ? "\\i" : "") +
               (style.underline ? "\\ul" : "");
    }

    QByteArray fontTable() const {
        QByteArray rtf = "{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i)
            rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset238 " + escaped(fonts_[i]) + ";}";
        return rtf + '}';
    }

    QByteArray colourTable() const {
        QString rtf = "{\\colortbl;";
        for (const QColor& colour : colours_.sliced(1))
            rtf +=
                QString("\\red%1\\green%2\\blue%3;").arg(colour.red()).arg(colour.green()).arg(colour.blue());
        return rtf.toLatin1() + '}';
    }

    QStringList fonts_;
    QList<QColor> colours_{QColor()}; // number 0 is the reader's own text colour
};

} // namespace

QByteArray writeRtf(const RichText& text) {
    return Writer().write(text);
}

} // namespace kelo::rich_text
