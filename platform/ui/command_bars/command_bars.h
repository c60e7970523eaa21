#pragma once

#include "platform/ui/command_bars/bars.h"
#include "platform/ui/command_bars/ribbon.h"
#include "platform/ui/command_bars/window_frame.h"
#include "platform/ui/form.h"

#include <QTimer>

namespace kelo {

/// The command-bar and ribbon manager, a member of a form. A menu program fills it (docs/command-bars.md),
/// and `InitCommandBars` then puts the bars on that form or on the main window.
class CommandBars : public Object {
    Q_OBJECT
    Q_PROPERTY(QString MainMenu MEMBER mainMenuName)
    Q_PROPERTY(kelo::MenuBar* MainMenuObject READ mainMenu)
    Q_PROPERTY(bool OnMainWindow MEMBER onMainWindow)
    Q_PROPERTY(int VisualTheme READ visualTheme WRITE setVisualTheme)
    Q_PROPERTY(int ColorScheme READ colorScheme WRITE setColorScheme)
    Q_PROPERTY(bool OfficeFrame READ hasOfficeFrame WRITE setOfficeFrame)

public:
    /// The number for `GetColor` of the background of pages.
    static constexpr int pageColor = 61;

    CommandBars();
    /// The manager whose bars the main window shows; null when there is none.
    static CommandBars* ofMainWindow();

    /// Which of the menus is shown. A folder and an extension in it do not count.
    QString mainMenuName;
    /// Null when there is no such menu.
    MenuBar* mainMenu() const;
    bool onMainWindow = false;

    // The look; see `Theme`. A change shows at once.

    int visualTheme() const { return visualTheme_; }
    void setVisualTheme(int theme) { SetTheme(theme, colorScheme_); }
    int colorScheme() const { return colorScheme_; }
    void setColorScheme(int scheme) { SetTheme(visualTheme_, scheme); }
    Q_INVOKABLE void SetTheme(int visualTheme, int colorScheme);
    bool hasOfficeFrame() const { return officeFrame_; }
    void setOfficeFrame(bool on);
    /// A colour of the present theme; an unknown number is error 11.
    Q_INVOKABLE int GetColor(int number) const;
    /// Gives the widget the theme, now and whenever it changes.
    void dress(QWidget& widget);

    /// Runs the procedure or the program file with this manager and the name of what it is to create.
    Q_INVOKABLE void RunMenuProgram(const QString& program, const QString& name);
    Q_INVOKABLE kelo::MenuBar* CreateMenu(const QString& name) { return &add<MenuBar>(name); }
    Q_INVOKABLE kelo::ButtonBar* CreateToolBar(const QString& name) { return &add<ButtonBar>(name); }
    /// The ribbon becomes a member of the form, and lies on it.
    Q_INVOKABLE kelo::Ribbon* CreateRibbon(const QString& name);

    /// Installs and shows all that has been created so far.
    Q_INVOKABLE void InitCommandBars();
    /// Releases the menus, the tool bars and the ribbon.
    Q_INVOKABLE void RemoveCommandBar();

Q_SIGNALS:
    void themeChanged(const QString& styleSheet);

protected:
    void dispose() override { RemoveCommandBar(); }

private:
    Form& form();
    void place(Bar& bar);
    void placeOnForm(QWidget& bar);
    void showFrame();
    void refreshItems();

    QPointer<QWidget> window_; // that shows the bars; null until they are initialised
    QPointer<Ribbon> ribbon_;
    std::optional<command_bars::WindowFrame> frame_;
    QTimer refreshTimer_;
    int visualTheme_ = 7;
    int colorScheme_ = 0;
    bool officeFrame_ = false;
};

} // namespace kelo
