#include "procs/kelofunc/alert.h"

#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/look.h"

namespace kelo::kelofunc {

KELO_CLASS(gurdugmad);
KELO_CLASS(msg);
/// The alert's icon.
KELO_CLASS(slika);
/// The older alert box.
KELO_CLASS(ALERT);

gurdugmad::gurdugmad() {
    setBorderStyle(0);
    setTabIndex(1);
}

void gurdugmad::Click() {
    if (auto* alert = enclosing<ALERT>()) {
        alert->answer = value().toInt();
        alert->call("Release");
    }
}

msg::msg() {
    setBorderWidth(0);
    setBackStyle(0);
}

bool msg::Init(int lineCount) {
    auto* column = new QVBoxLayout(surface());
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(2);
    for (int number = 1; number <= lineCount; ++number) {
        Label& line = add<Label>(QString("box%1").arg(number));
        line.setFontBold(true);
        line.setAlignment(2);
        column->addWidget(line.widget());
    }
    return true;
}

slika::slika() {
    setPictureFile("info.ico");
}

ALERT::ALERT() : odugmad(add<gurdugmad>("odugmad")) {
    windowType = modal;
    exclusive = true;
    alwaysOnTop = true;
    borderStyle = fixedDialog;
    minButton = maxButton = closable = false;
    keyPreview = true;
    setAutoCenter(true);
}

void ALERT::KeyPress(int code, int /*state*/) {
    if (code != keys::escape)
        return;
    answer = 0;
    odugmad.setValue(0);
    odugmad.setEnabled(false);
    call("Release");
}

bool ALERT::QueryUnload() {
    call("KeyPress", keys::escape, 0);
    return true;
}

void ALERT::Show(int style) {
    const Scoped hidden(settings().textCursor, false);
    Form::Show(style);
}

namespace {

constexpr int mostButtonsInRow = 3;
constexpr qsizetype leastLineLength = 40;

QString iconFor(const QString& message) {
    const QString text = message.trimmed();
    return text.endsWith(u'!') ? "alert.ico" : text.endsWith(u'?') ? "qestion.ico" : "info.ico";
}

/// Breaks at blanks, and inside a word only when it is longer than a line.
QStringList wrapped(const QString& message, qsizetype lineLength) {
    QStringList lines;
    for (QString rest : withLineFeeds(message).split(u'\n')) {
        while ((rest = trimmed(rest)).size() > lineLength) {
            const qsizetype blank = rest.lastIndexOf(u' ', lineLength);
            lines.append(rest.left(blank > 0 ? blank : lineLength));
            rest.remove(0, lines.last().size());
        }
        lines.append(rest);
    }
    return lines;
}

void addButtons(ALERT& alert, const QStringList& prompts, int defaultButton) {
    gurdugmad& group = alert.odugmad;
    group.setButtonCount(static_cast<int>(prompts.size()));
    qsizetype longest = 0;
    for (const QString& prompt : prompts)
        longest = std::max(longest, trimmed(withoutMarker(prompt)).size());
    const QFontMetrics font = alert.widget()->fontMetrics();
    for (int number = 1; number <= prompts.size(); ++number) {
        Button& button = group.button(number);
        button.setCaption(prompts[number - 1]);
        button.setSpecialEffect(1);
        button.setWidth(std::max(static_cast<int>(longest + 2) * font.averageCharWidth() + 40,
                                 button.widget()->sizeHint().width()));
        button.setHeight(font.height() + 10);
    }
    group.setValue(defaultButton);
    group.button(defaultButton).set("Default", true);
    group.button(defaultButton).SetFocus();
}

msg& addMessage(ALERT& alert, const QStringList& lines) {
    const auto area = construct<msg>();
    alert.addMember("oMsg", area, {lines.size()});
    for (qsizetype index = 0; Label * label : membersOf<Label>(*area))
        label->setCaption(lines[index++]);
    return *area;
}

void arrange(ALERT& alert, const slika& icon, const msg& message, bool inColumn) {
    auto* grid = new QGridLayout(alert.surface());
    grid->setContentsMargins(14, 14, 14, 12);
    grid->setVerticalSpacing(14);
    grid->addWidget(icon.widget(), 0, 0, Qt::AlignVCenter);
    grid->addWidget(message.widget(), 0, 1, Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    if (inColumn) {
        grid->addWidget(alert.odugmad.widget(), 0, 2, Qt::AlignVCenter);
        return;
    }
    QBoxLayout& row = alert.odugmad.layout();
    row.setDirection(QBoxLayout::LeftToRight);
    for (const Button* button : alert.odugmad.buttons())
        row.setAlignment(button->widget(), Qt::AlignHCenter);
    grid->addWidget(alert.odugmad.widget(), 1, 0, 1, 2);
}

} // namespace
} // namespace kelo::kelofunc

namespace kelo {

QString InsHot(const QString& prompts) {
    QStringList words = splitWords(prompts, u";");
    QString taken;
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        *word = u' ' + trimmedRight(*word) + u' ';
        const auto free = std::ranges::find_if(std::as_const(*word), [&](QChar character) {
            return character.isLetterOrNumber() && !taken.contains(upper(character));
        });
        if (free == word->cend())
            continue;
        taken += upper(*free);
        word->insert(free - word->cbegin(), accessKeyMarker);
    }
    return words.join(u';');
}

int DIALOG1(const QString& message, const std::optional<QString>& caption, const QStringList& prompts,
            int defaultButton) {
    using namespace kelofunc;
    QString marked = InsHot(prompts.join(u';'));
    if (marked.isEmpty())
        marked = InsHot("O.K.");
    const QStringList buttons = marked.split(u';');
    const bool inColumn = buttons.size() > mostButtonsInRow;
    const qsizetype lineLength = inColumn ? marked.size() * 13 / (10 * buttons.size()) : marked.size();

    const auto alert = create<ALERT>();
    alert->setFontName("MS San Serif");
    alert->setFontSize(9);
    alert->setCaption(caption.value_or("Palvex/Alert v3.3"));
    auto& icon = alert->add<slika>("oIco");
    icon.setPictureFile(iconFor(message));
    addButtons(*alert, buttons, std::clamp(defaultButton, 1, static_cast<int>(buttons.size())));
    arrange(*alert, icon, addMessage(*alert, wrapped(message, std::max(lineLength, leastLineLength))),
            inColumn);
    alert->call("Show");
    return alert->answer;
}

using OptionalText = std::optional<QString>;
/// Shows the older alert box with up to four buttons and returns the number of the one pressed, or 0.
KELO_PROCEDURE_AS("DIALOG1", [](const QString& message, const OptionalText& caption,
                                const OptionalText& first, const OptionalText& second,
                                const OptionalText& third, const OptionalText& fourth,
                                std::optional<int> defaultButton) {
    return DIALOG1(message, caption,
                   {first.value_or(""), second.value_or(""), third.value_or(""), fourth.value_or("")},
                   defaultButton.value_or(1));
});
KELO_PROCEDURE(InsHot);

} // namespace kelo
