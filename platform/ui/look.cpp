/*
 * Gives the application one look and lets single widgets depart from it. The setters at the end
 * store a widget's wishes as dynamic properties, and the style reads them back whenever Qt asks it
 * for a hint or has it draw a frame, so no widget needs a style of its own. The functions between
 * them convert colours, alignments, captions and line ends from the form that scripts use to the
 * one that Qt expects, and colours back again.
 */
#include "platform/ui/look.h"

#include "platform/expr/session.h"

#include <QLibraryInfo>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

namespace kelo {
namespace {

// The setters and the style meet only through these names. A property that was never set reads as
// 0 or as an invalid colour, which leaves the widget with the standard look.
constexpr const char* frameColorProperty = "frameColor";
constexpr const char* reliefProperty = "relief";
constexpr const char* passwordProperty = "passwordCharacter";

/// Fusion, with the frames, the password character and the text cursor that controls can choose.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // A width of 0 hides the text cursor. The session is tested first, so that the settings
        // are not asked for before there is one.
        if (metric == PM_TextCursorWidth && Session::exists() && !settings().textCursor)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        if (hint == SH_LineEdit_PasswordCharacter && widget &&
            widget->property(passwordProperty).toInt() != 0)
            return widget->property(passwordProperty).toInt();
        return QProxyStyle::styleHint(hint, option, widget, result);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const bool isFrame = widget && (element == PE_FrameLineEdit || element == PE_Frame);
        const std::optional<QColor> color = isFrame ? ownFrameColor(*option, *widget) : std::nullopt;
        if (!color)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setPen(*color);
        // A one-pixel outline reaches one pixel past the size given to drawRect, so the rectangle
        // is made smaller by one to keep the right and bottom edges inside the widget.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    /// Nothing where the style's own frame serves, as it does to show the focus.
    static std::optional<QColor> ownFrameColor(const QStyleOption& option, const QWidget& widget) {
        const auto relief = static_cast<Relief>(widget.property(reliefProperty).toInt());
        const auto color = widget.property(frameColorProperty).value<QColor>();
        // Focus wins over any colour. Raised, which is also what an unset property gives, needs a
        // valid colour to be drawn here.
        if (option.state.testFlag(State_HasFocus) || (relief == Relief::Raised && !color.isValid()))
            return std::nullopt;
        // Until the mouse is over it, a hot-tracking frame stays pale even if it has a colour of
        // its own.
        if (relief == Relief::HotTracking && !option.state.testFlag(State_MouseOver))
            return option.palette.color(QPalette::Midlight);
        return color.isValid() ? color : option.palette.color(QPalette::Mid);
    }
};

QPalette lightPalette() {
    // Qt derives the remaining roles from these two colours, for the button and the window; the
    // lines below replace some of them.
    QPalette palette(QColor(0xfafbfc), QColor(0xf2f4f7));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(0x1c232b));
        // Must follow the line above, which sets the role for all groups, the disabled one
        // included.
        palette.setColor(QPalette::Disabled, role, QColor(0x707a86));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xeceff3));
    palette.setColor(QPalette::AlternateBase, QColor(0xf6f8fb));
    palette.setColor(QPalette::Midlight, QColor(0xdde1e7));
    palette.setColor(QPalette::Mid, QColor(0xb4bbc5));
    palette.setColor(QPalette::Highlight, QColor(0x2468c4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xfffbe6));
    return palette;
}

/// For the texts that are Qt's own: the edit menu, and the file and printer dialogs.
void installCroatian() {
    auto* translator = new QTranslator(qApp);
    // Without the translation file, Qt's own texts stay as they are.
    if (translator->load("qtbase_hr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

void installLook() {
    constexpr const char* installed = "lookInstalled";
    // The mark sits on the application object and not in a static variable, so it lasts exactly as
    // long as the application it describes.
    if (qApp->property(installed).toBool())
        return;
    qApp->setProperty(installed, true);
    QApplication::setStyle(new Style);
    QApplication::setPalette(lightPalette());
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    installCroatian();
}

QColor toColor(int number) {
    // Red is the lowest byte: 65280 is 256 * 255 and gives pure green. Bits above the 24th are
    // ignored.
    return {number & 255, (number >> 8) & 255, (number >> 16) & 255};
}

int colorNumber(const QColor& color) {
    return rgb(color.red(), color.green(), color.blue());
}

Qt::Alignment toAlignment(int number) {
    return number == 1 ? Qt::AlignRight : number == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

QString withMnemonic(QString caption) {
    // Ampersands are doubled before the marker is turned into one, or the access key would be
    // lost: "A&B \<Snimi" becomes "A&&B &Snimi".
    return caption.replace("&", "&&").replace(accessKeyMarker.toString(), "&");
}

QString withoutMarker(QString caption) {
    return caption.remove(accessKeyMarker.toString());
}

QString withLineFeeds(QString text) {
    // The pairs go first, otherwise each would end up as two line feeds.
    return text.replace("\r\n", "\n").replace(u'\r', u'\n');
}

void setFrameLook(QWidget& widget, const QColor& color, Relief relief) {
    widget.setProperty(frameColorProperty, color);
    widget.setProperty(reliefProperty, static_cast<int>(relief));
    // A new dynamic property does not repaint the widget by itself.
    widget.update();
}

void setPasswordCharacter(QWidget& widget, QChar character) {
    widget.setProperty(passwordProperty, static_cast<int>(character.unicode()));
    // A line edit asks the style for its password character again when it is told that the style
    // has changed.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(&widget, &change);
}

} // namespace kelo
