/*
 * Translates keys between Qt's key events, pairs of code and shift state, and written labels. The
 * table of named keys serves every direction: it is searched by label, by Qt key or by code, and
 * what is not found there is handled as a character or as a chord with Ctrl or Alt. Both ways in,
 * from a label and from an event, end in the same helpers, so that a typed key and its label
 * compare equal.
 */
#include "platform/ui/keys.h"

#include "platform/core/code_page.h"
#include "platform/core/error.h"

namespace kelo {
namespace {

struct NamedKey {
    const char* labels;
    Qt::Key key;
    int code;
    int codeWithCtrl;
};

// The order matters. keyOf relies on BACKTAB standing at index 1, and a search stops at the first
// match, so code 13 turns back into Key_Return and not Key_Enter. Labels of one row are separated
// by a space.
constexpr NamedKey namedKeys[] = {
    {"TAB", Qt::Key_Tab, keys::tab, 148},
    {"BACKTAB", Qt::Key_Backtab, keys::backTab, 149},
    {"ENTER", Qt::Key_Return, keys::enter, 10},
    {"ENTER", Qt::Key_Enter, keys::enter, 10},
    {"ESC ESCAPE", Qt::Key_Escape, keys::escape, keys::escape},
    {"SPACE SPACEBAR", Qt::Key_Space, keys::space, keys::space},
    {"BACKSPACE", Qt::Key_Backspace, keys::backspace, keys::backspace},
    {"DEL DELETE", Qt::Key_Delete, keys::del, 147},
    {"INS INSERT", Qt::Key_Insert, keys::insert, 146},
    {"HOME", Qt::Key_Home, keys::home, 29},
    {"END", Qt::Key_End, keys::end, 159},
    {"PGUP PAGEUP", Qt::Key_PageUp, keys::pageUp, 31},
    {"PGDN PAGEDOWN", Qt::Key_PageDown, keys::pageDown, 30},
    {"LEFT LEFTARROW", Qt::Key_Left, keys::left, 155},
    {"RIGHT RIGHTARROW", Qt::Key_Right, keys::right, 157},
    {"UP UPARROW", Qt::Key_Up, keys::up, 141},
    {"DOWN DNARROW", Qt::Key_Down, keys::down, 145},
    {"F1", Qt::Key_F1, keys::f1, 194},
    {"F2", Qt::Key_F2, -1, -1},
    {"F3", Qt::Key_F3, -2, -2},
    {"F4", Qt::Key_F4, -3, -3},
    {"F5", Qt::Key_F5, -4, -4},
    {"F6", Qt::Key_F6, -5, -5},
    {"F7", Qt::Key_F7, -6, -6},
    {"F8", Qt::Key_F8, -7, -7},
    {"F9", Qt::Key_F9, -8, -8},
    {"F10", Qt::Key_F10, -9, -9},
    {"F11", Qt::Key_F11, -10, -10},
    {"F12", Qt::Key_F12, -11, -11},
};

const NamedKey* findNamed(const auto& test) {
    const auto found = std::find_if(std::begin(namedKeys), std::end(namedKeys), test);
    return found == std::end(namedKeys) ? nullptr : found;
}

// Ctrl selects the column to compare: 9 without it is Tab, while 9 with it matches no row and so
// remains Ctrl+I.
const NamedKey* namedKeyOf(Key key) {
    const bool withCtrl = key.state & keys::ctrl;
    return findNamed(
        [&](const NamedKey& named) { return (withCtrl ? named.codeWithCtrl : named.code) == key.code; });
}

// Shift+Tab and Backtab become one key, code 15 with the Shift bit set, or 149 when Ctrl is held
// too. The recursion ends after one step, because row 1 is not Key_Tab.
Key keyOf(const NamedKey& named, int state) {
    if (named.key == Qt::Key_Tab && (state & keys::shift))
        return keyOf(namedKeys[1], state);
    if (named.key == Qt::Key_Backtab)
        state |= keys::shift;
    return {state & keys::ctrl ? named.codeWithCtrl : named.code, state};
}

/// A character's key, held together with Ctrl or Alt.
Key chordOf(QChar character, int state) {
    const char16_t letter = character.toUpper().unicode();
    // N is the 14th letter, so Ctrl+N gives 14. With Alt alone a letter keeps the code of its
    // lower-case form.
    if ((state & keys::ctrl) && letter >= u'A' && letter <= u'Z')
        return {letter - u'A' + 1, state};
    return {Key::ofCharacter(character.toLower()).code, state};
}

QChar characterOf(int code) {
    return code < 256 ? CodePage::standard().character(static_cast<uchar>(code)) : QChar(code);
}

} // namespace

int keys::stateOf(const QInputEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return (held & Qt::ShiftModifier ? shift : 0) | (held & Qt::ControlModifier ? ctrl : 0) |
           (held & Qt::AltModifier ? alt : 0);
}

Key Key::ofCharacter(QChar character) {
    // A character that the code page lacks keeps its UTF-16 code. Shift is derived from upper case
    // and not from the keys held, so "A" and "Shift+a" both give 65 with Shift.
    const int byte = CodePage::standard().byte(character);
    return {byte >= 0 ? byte : character.unicode(), character.isUpper() ? keys::shift : 0};
}

Key Key::named(QStringView label) {
    QString rest = label.trimmed().toString();
    int state = 0;
    static const QHash<QString, int> prefixes{
        {"SHIFT", keys::shift}, {"CTRL", keys::ctrl}, {"ALT", keys::alt}};
    // The lookup gives 0 for text that is no prefix, which ends the loop. "Ctrl+Home" leaves
    // "Home" with state 2, and "Ctrl++" leaves the plus sign itself.
    while (const int bit = prefixes.value(rest.section(u'+', 0, 0).toUpper())) {
        state |= bit;
        rest = rest.section(u'+', 1);
    }
    if (rest.size() == 1)
        return state & (keys::ctrl | keys::alt) ? chordOf(rest[0], state)
                                                : ofCharacter(state ? rest[0].toUpper() : rest[0]);
    const NamedKey* named = findNamed([&](const NamedKey& candidate) {
        return QString(candidate.labels).split(u' ').contains(rest, Qt::CaseInsensitive);
    });
    if (!named)
        throw Error(errors::badArgument, QString("Nepoznata oznaka tipke: %1.").arg(label));
    return keyOf(*named, state);
}

std::optional<Key> Key::of(const QKeyEvent& event) {
    const int state = keys::stateOf(event);
    // Named keys go first, since Space also carries printable text and would lose its Ctrl, Alt
    // and Shift bits as a character.
    if (const NamedKey* named = findNamed([&](const NamedKey& key) { return key.key == event.key(); }))
        return keyOf(*named, state);
    // Windows reports AltGr, with which a Croatian keyboard types @ and \, as Ctrl and Alt.
    const int chord = state & (keys::ctrl | keys::alt);
    // Text counts when neither Ctrl nor Alt is held, or both are. One of them alone makes a chord,
    // which goes by the key and not by the text.
    if (!event.text().isEmpty() && event.text()[0].isPrint() && chord != keys::ctrl && chord != keys::alt)
        return ofCharacter(event.text()[0]);
    // Qt's codes for keys without a character, such as Shift, lie above 0xffff and end up as
    // nothing.
    if (chord != 0 && event.key() > Qt::Key_Space && event.key() <= 0xffff)
        return chordOf(QChar(event.key()), state);
    return std::nullopt;
}

std::vector<Key> Key::sequence(QStringView text) {
    std::vector<Key> sequence;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // The search starts two places on, so a label has at least one character and "{}}" names
        // the closing brace. An opening brace that is never closed is typed as itself.
        const qsizetype closing = text[at] == u'{' ? text.indexOf(u'}', at + 2) : -1;
        sequence.push_back(closing < 0 ? ofCharacter(text[at]) : named(text.mid(at + 1, closing - at - 1)));
        at = std::max(at, closing);
    }
    return sequence;
}

// Parses the label on each call, so an unknown one throws instead of comparing unequal.
bool Key::is(const char* label) const {
    return *this == named(QString::fromUtf8(label));
}

QChar Key::character() const {
    // The state has to be tested as well as the code: Ctrl+Tab is 148, which without Ctrl would be
    // a character of the code page.
    const bool types = code >= keys::space && code != keys::backspace && !(state & (keys::ctrl | keys::alt));
    return types ? characterOf(code) : QChar();
}

std::unique_ptr<QKeyEvent> Key::event() const {
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ShiftModifier, state & keys::shift);
    held.setFlag(Qt::ControlModifier, state & keys::ctrl);
    held.setFlag(Qt::AltModifier, state & keys::alt);
    const QString text = character().isNull() ? QString() : QString(character());
    if (const NamedKey* named = namedKeyOf(*this))
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, named->key, held, text);
    // What is below 32 and not in the table is taken as Ctrl with a letter: 14 becomes Key_A + 13,
    // which is Key_N. The table must be asked first, or Enter and the arrows would land here.
    if (code < keys::space)
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A + code - 1,
                                           held | Qt::ControlModifier);
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, characterOf(code).toUpper().unicode(), held, text);
}

} // namespace kelo
