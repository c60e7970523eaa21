#pragma once

#include <QColor>

class QWidget;

namespace kelo {

/// Gives the application its style, colours and font. Doing it again costs nothing.
void installLook();

/// Properties hold colours as red + 256 * green + 65536 * blue.
constexpr int rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}
QColor toColor(int number);
int colorNumber(const QColor& color);

/// Of an Alignment property: 0 left, 1 right, 2 centre.
Qt::Alignment toAlignment(int number);

/// In a caption, stands before the access key: "\<Snimi".
constexpr QStringView accessKeyMarker = u"\\<";
/// A caption as Qt's buttons, labels and menus want it.
QString withMnemonic(QString caption);
QString withoutMarker(QString caption);
/// Any of the three line ends becomes a line feed.
QString withLineFeeds(QString text);

enum class Relief { Raised, Plain, HotTracking };
/// How the style draws the frame of an entry widget. An invalid colour leaves the style's own.
void setFrameLook(QWidget& widget, const QColor& color, Relief relief);
/// What an entry widget shows for each character of a password.
void setPasswordCharacter(QWidget& widget, QChar character);

} // namespace kelo
