/*
 * Gathers the menus, tool bars and ribbon of a form, and places them on that form or on the main
 * window when InitCommandBars runs. From then on a timer refreshes the conditions of the form's
 * items, until RemoveCommandBar stops it and releases the bars. A change of theme reaches the
 * dressed widgets through a signal, while the window frame is built anew.
 */
#include "platform/ui/command_bars/command_bars.h"

#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"
#include "platform/ui/command_bars/theme.h"
#include "platform/ui/desktop.h"
#include "platform/ui/look.h"
#include "platform/ui/main_window.h"

#include <QBoxLayout>
#include <QMainWindow>
#include <QToolBar>

namespace kelo {
namespace {

using command_bars::Theme;

// The session's note of the manager that last initialised its bars on the main window. It turns
// null when that manager is destroyed.
struct MainWindowBars {
    QPointer<CommandBars> manager;
};

// The first call gives a bare surface its column, with a stretch at the end that holds the bars at
// the top. A layout of another kind is left alone and reported as an error.
QBoxLayout& columnOf(QWidget& surface) {
    if (!surface.layout()) {
        auto* column = new QVBoxLayout(&surface);
        column->setContentsMargins({});
        column->setSpacing(0);
        column->addStretch();
    }
    auto* column = qobject_cast<QVBoxLayout*>(surface.layout());
    if (!column)
        throw Error(errors::badArgument, "Na formi nema mjesta za trake.");
    return *column;
}

} // namespace

CommandBars::CommandBars() {
    // Nothing tells when a condition changes, and buttons and keys, unlike menus, are always at hand.
    refreshTimer_.setInterval(250);
    connect(&refreshTimer_, &QTimer::timeout, this, &CommandBars::refreshItems);
}

CommandBars* CommandBars::ofMainWindow() {
    return session().service<MainWindowBars>().manager;
}

MenuBar* CommandBars::mainMenu() const {
    return dynamic_cast<MenuBar*>(member(stemOf(mainMenuName)));
}

void CommandBars::SetTheme(int visualTheme, int colorScheme) {
    // This throws for an unknown theme before anything is stored, so the present look stays.
    const Theme& theme = Theme::of(visualTheme, colorScheme);
    visualTheme_ = visualTheme;
    colorScheme_ = colorScheme;
    Q_EMIT themeChanged(theme.styleSheet());
    showFrame();
}

void CommandBars::setOfficeFrame(bool on) {
    officeFrame_ = on;
    showFrame();
}

int CommandBars::GetColor(int number) const {
    if (number != pageColor)
        throw Error(errors::badArgument, QString("Tema nema boju %1.").arg(number));
    return colorNumber(Theme::of(visualTheme_, colorScheme_).page);
}

void CommandBars::dress(QWidget& widget) {
    widget.setStyleSheet(Theme::of(visualTheme_, colorScheme_).styleSheet());
    // The unique connection lets InitCommandBars dress the same bar again without a second one
    // being made.
    connect(this, &CommandBars::themeChanged, &widget, &QWidget::setStyleSheet, Qt::UniqueConnection);
}

void CommandBars::RunMenuProgram(const QString& program, const QString& name) {
    Arguments arguments{asValue(), name};
    runProcedureOrFile(program, arguments);
}

Ribbon* CommandBars::CreateRibbon(const QString& name) {
    if (ribbon_)
        ribbon_->release();
    ribbon_ = &form().add<Ribbon>(name);
    return ribbon_;
}

void CommandBars::InitCommandBars() {
    // Set before the bars are placed, since place and showFrame both use it.
    window_ = onMainWindow ? mainWindow().widget() : form().widget();
    if (onMainWindow)
        session().service<MainWindowBars>().manager = this;
    // Each bar new to the form goes in at the top of the column, so the ribbon, placed first, ends
    // lowest: tool bars A and B give B, A, ribbon.
    if (ribbon_) {
        dress(*ribbon_->widget());
        placeOnForm(*ribbon_->widget());
    }
    for (const ObjectPtr& member : members()) {
        if (auto* bar = dynamic_cast<Bar*>(member.get()))
            place(*bar);
    }
    // The search starts at the form because the ribbon is a member of it and not of this manager.
    for (const auto& item : BarItem::allIn(form()))
        item->Install();
    showFrame();
    refreshItems();
    refreshTimer_.start();
}

void CommandBars::RemoveCommandBar() {
    refreshTimer_.stop();
    frame_.reset();
    window_ = nullptr;
    // The loop runs over a copy, so a release may change the list of members.
    for (const ObjectPtr& bar : std::vector(members()))
        bar->release();
    if (ribbon_)
        std::exchange(ribbon_, {})->release();
}

Form& CommandBars::form() {
    Form* form = enclosing<Form>();
    if (!form)
        throw Error(errors::notAnObject, QString("Objekt %1 nije na formi.").arg(name()));
    return *form;
}

void CommandBars::place(Bar& bar) {
    QWidget& widget = *bar.widget();
    auto* buttons = qobject_cast<QToolBar*>(&widget);
    dress(widget);
    // The main menu takes the layout's own place for a menu bar. Any other menu bar is dressed but
    // stays hidden.
    if (&bar == mainMenu())
        (onMainWindow ? window_->layout() : &columnOf(*form().surface()))->setMenuBar(&widget);
    else if (buttons && onMainWindow)
        mainWindow().window().addToolBar(buttons);
    else if (buttons)
        placeOnForm(widget);
    widget.setVisible(buttons || &bar == mainMenu());
}

void CommandBars::placeOnForm(QWidget& bar) {
    QBoxLayout& column = columnOf(*form().surface());
    if (column.indexOf(&bar) < 0)
        column.insertWidget(0, &bar);
}

void CommandBars::showFrame() {
    frame_.reset();
    if (officeFrame_ && window_)
        frame_.emplace(*window_, Theme::of(visualTheme_, colorScheme_).strip);
}

void CommandBars::refreshItems() {
    if (!ui::desktop().busy)
        BarItem::refreshAllIn(form());
}

KELO_CLASS(CommandBars);

} // namespace kelo
