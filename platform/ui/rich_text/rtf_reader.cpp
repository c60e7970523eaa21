/*
 * Turns RTF bytes into paragraphs of styled runs. Tokens pass one by one through take, which keeps
 * a stack of groups: an opening brace copies the top one, a closing brace drops it together with
 * the changes made inside. control interprets words and character places letters, both by the
 * destination of the current group. Fonts and colours are looked up when a word selects them, so
 * their tables must precede the text that uses them. Input without an RTF header is split into
 * lines by readPlainText.
 */
#include "platform/core/code_page.h"
#include "platform/ui/rich_text/rtf.h"
#include "platform/ui/rich_text/rtf_tokens.h"

#include <QRegularExpression>

#include <map>
#include <set>

namespace kelo::rich_text {
namespace {

using Kind = RtfToken::Kind;

constexpr int maxHalfPoints = 3276;
// Bounds a name whose closing semicolon never comes.
constexpr qsizetype maxFontName = 100;
constexpr int westernCharset = 0;
constexpr int centralEuropeanCharset = 238;

const std::map<std::string_view, char16_t> characterWords{
    {"tab", u'\t'},     {"cell", u'\t'},     {"line", QChar::LineSeparator},
    {"~", QChar::Nbsp}, {"_", u'-'},         {"bullet", u'•'},
    {"endash", u'–'},   {"emdash", u'—'},    {"lquote", u'‘'},
    {"rquote", u'’'},   {"ldblquote", u'“'}, {"rdblquote", u'”'},
    {"enspace", u' '},  {"emspace", u' '}};

const std::map<std::string_view, Alignment> alignmentWords{{"pard", Alignment::Left},
                                                           {"ql", Alignment::Left},
                                                           {"qc", Alignment::Centre},
                                                           {"qr", Alignment::Right},
                                                           {"qj", Alignment::Justified}};

const std::set<std::string_view> underlineWords{"ul", "uld", "uldash", "uldb", "ulth", "ulw", "ulwave"};

/// Groups that begin so hold nothing of the running text.
const std::set<std::string_view> hiddenGroups{
    "*",       "stylesheet", "info",   "pict",    "object",  "fldinst", "footnote", "header", "headerl",
    "headerr", "headerf",    "footer", "footerl", "footerr", "footerf", "xe",       "tc"};

enum class Destination { Text, Fonts, Colours, Hidden };

/// What a group takes over from the one around it, and what its end puts back.
struct Group {
    Destination destination = Destination::Text;
    Style style;
    // Null when the font gave none; codePage_ of the document then applies.
    const CodePage* fontCodePage = nullptr;
    Alignment alignment = Alignment::Left;
    int fallbackLength = 1; ///< of the stand-in that follows each Unicode escape
};

struct Font {
    QString name;
    const CodePage* codePage = nullptr;
};

class Reader {
public:
    RichText read(QByteArrayView bytes) {
        RtfTokens tokens(bytes);
        // groups_ starts with a group for this brace. Its closing brace empties the stack, which
        // ends the loop, so what follows the document is not read.
        tokens.next(); // the document's own brace
        for (RtfToken token = tokens.next(); token.kind != Kind::End && !groups_.empty();
             token = tokens.next())
            take(token);
        // Writers end the last paragraph like any other, so the mark does not begin a further one.
        if (text_.size() > 1 && text_.back().runs.empty())
            text_.pop_back();
        return std::move(text_);
    }

private:
    Group& group() { return groups_.back(); }

    void take(const RtfToken& token) {
        if (token.kind == Kind::Open || token.kind == Kind::Close) {
            fallbackLeft_ = 0;
            token.kind == Kind::Open ? groups_.push_back(Group(group())) : groups_.pop_back();
        } else if (fallbackLeft_ > 0) {
            --fallbackLeft_;
        } else if (token.kind == Kind::Control) {
            control(token.word, token.parameter);
        } else {
            character(codePageOf(token).character(token.byte));
        }
    }

    /// A bare byte is a letter of the field that holds the RTF (text merge puts them there), whatever the
    /// font.
    const CodePage& codePageOf(const RtfToken& token) {
        if (token.kind == Kind::Byte)
            return CodePage::standard();
        return group().fontCodePage ? *group().fontCodePage : *codePage_;
    }

    void control(std::string_view word, std::optional<int> parameter) {
        const int number = parameter.value_or(0);
        // Hidden is not left again within the group, and inner groups copy it, so what they hold
        // is dropped too. "*" hides its group whatever word comes after.
        if (group().destination == Destination::Hidden || hiddenGroups.contains(word)) {
            group().destination = Destination::Hidden;
        } else if (word == "uc") {
            group().fallbackLength = number;
        } else if (word == "u") {
            // Values above 32767 are written as negative: -3913 becomes 61623. A letter outside
            // the 16-bit range arrives as two escapes, whose halves join in one run. This comes
            // ahead of the tables because a font name may hold escapes too.
            character(QChar(static_cast<char16_t>(number)));
            fallbackLeft_ = group().fallbackLength;
        } else if (group().destination == Destination::Fonts) {
            fontTableWord(word, number);
        } else if (group().destination == Destination::Colours) {
            colourTableWord(word, std::clamp(number, 0, 255));
        } else {
            headerWord(word, number);
            paragraphWord(word);
            styleWord(word, parameter);
        }
    }

    // deff has to come before the font table for the outermost group to get the default font, as
    // fontNameCharacter compares each entry with it.
    void headerWord(std::string_view word, int number) {
        if (word == "fonttbl")
            group().destination = Destination::Fonts;
        else if (word == "colortbl")
            group().destination = Destination::Colours;
        else if (word == "deff")
            defaultFont_ = number;
        else if (word == "ansicpg" && CodePage::find(number))
            codePage_ = CodePage::find(number);
    }

    // Here f says which entry is being listed instead of selecting a font. Charsets other than the
    // two leave the entry's code page as it was, null at first.
    void fontTableWord(std::string_view word, int number) {
        if (word == "f")
            listedFont_ = number;
        else if (word == "fcharset" && number == westernCharset)
            fonts_[listedFont_].codePage = CodePage::find(1252);
        else if (word == "fcharset" && number == centralEuropeanCharset)
            fonts_[listedFont_].codePage = &CodePage::standard();
    }

    void colourTableWord(std::string_view word, int level) {
        // Each word replaces one component and keeps the others: after red 255, green 128 gives
        // 255, 128, 0.
        const QRgb rgb = listedColour_.isValid() ? listedColour_.rgb() : 0;
        listedColour_ = QColor(word == "red" ? level : qRed(rgb), word == "green" ? level : qGreen(rgb),
                               word == "blue" ? level : qBlue(rgb));
    }

    void paragraphWord(std::string_view word) {
        if (word == "par" || word == "row" || word == "sect" || word == "page") {
            // Set here as well as with each letter, so that an empty paragraph gets its alignment
            // too.
            text_.back().alignment = group().alignment;
            text_.emplace_back();
        } else if (const auto alignment = alignmentWords.find(word); alignment != alignmentWords.end()) {
            group().alignment = alignment->second;
        } else if (const auto sign = characterWords.find(word); sign != characterWords.end()) {
            character(sign->second);
        }
    }

    void styleWord(std::string_view word, std::optional<int> parameter) {
        Style& style = group().style;
        const int number = parameter.value_or(0);
        // A missing parameter differs from 0, so b and b1 switch on and b0 switches off.
        const bool on = parameter != 0;
        if (word == "plain") {
            style = {};
            selectFont(defaultFont_);
        } else if (word == "f") {
            selectFont(number);
        } else if (word == "fs") {
            style.halfPoints = std::clamp(number, 0, maxHalfPoints);
        } else if (word == "cf") {
            // An unlisted number gives an invalid colour, which means none of its own.
            style.colour = colours_.value(number);
        } else if (word == "b") {
            style.bold = on;
        } else if (word == "i") {
            style.italic = on;
        } else if (word == "ulnone" || underlineWords.contains(word)) {
            style.underline = on && word != "ulnone";
        }
    }

    void selectFont(int number) {
        const Font font = fonts_.value(number);
        group().style.font = font.name;
        group().fontCodePage = font.codePage;
    }

    void character(QChar letter) {
        if (letter < u' ' && letter != u'\t')
            return;
        switch (group().destination) {
        case Destination::Text: textCharacter(letter); break;
        case Destination::Fonts: fontNameCharacter(letter); break;
        case Destination::Colours:
            // An entry without components stays invalid. When the table starts with a bare
            // semicolon and then lists red, entry 0 is no colour and entry 1 is red.
            if (letter == u';')
                colours_.append(std::exchange(listedColour_, {}));
            break;
        case Destination::Hidden: break;
        }
    }

    void textCharacter(QChar letter) {
        text_.back().append(letter, group().style);
        text_.back().alignment = group().alignment;
    }

    void fontNameCharacter(QChar letter) {
        if (letter != u';') {
            if (listedName_.size() < maxFontName)
                listedName_ += letter;
            return;
        }
        Font& font = fonts_[listedFont_];
        font.name = std::exchange(listedName_, {}).trimmed();
        // The outermost group existed before the table was read, so the default font is put there
        // afterwards, for text that selects none. The current group would lose it at its closing
        // brace.
        if (listedFont_ == defaultFont_) {
            groups_.front().style.font = font.name;
            groups_.front().fontCodePage = font.codePage;
        }
    }

    RichText text_{1};
    std::vector<Group> groups_{1};
    int fallbackLeft_ = 0;

    const CodePage* codePage_ = &CodePage::standard();
    QHash<int, Font> fonts_;
    int defaultFont_ = 0;
    QList<QColor> colours_;

    // The entry of the font table or of the colour table that is being read
    int listedFont_ = 0;
    QString listedName_;
    QColor listedColour_;
};

RichText readPlainText(QByteArrayView bytes) {
    // A carriage return takes a following line feed with it, so the pair ends one line, not two.
    static const QRegularExpression lineEnd("\r\n?|\n");
    RichText text;
    for (const QString& line : from1250(bytes).split(lineEnd))
        text.emplace_back().append(line, {});
    return text;
}

} // namespace

RichText readRtf(QByteArrayView bytes) {
    const QByteArrayView content = bytes.trimmed();
    // Plain text gets the untrimmed bytes, so its outer blanks and empty lines are kept.
    return content.startsWith("{\\rtf") ? Reader().read(content) : readPlainText(bytes);
}

} // namespace kelo::rich_text
