#pragma once

#include "platform/ui/form.h"

class QLabel;
class QMainWindow;

namespace kelo {

/// The application's main window, `_SCREEN` to scripts. Its members lie on its central area, and toolbars
/// and menus dock around that. It appears only when it is shown.
class MainWindow : public Form {
    Q_OBJECT
    Q_PROPERTY(int FormCount READ formCount)
    Q_PROPERTY(kelo::ArrayPtr Forms READ formArray)
    Q_PROPERTY(kelo::Object* ActiveForm READ activeFormObject)

public:
    MainWindow();

    QMainWindow& window() const;
    QWidget* surface() const override;

    /// Writes a line on the window's background; the oldest lines make room.
    void print(const QString& line);
    QString printedText() const;
    /// Wipes what was printed.
    Q_INVOKABLE void Cls();

    /// What closing the window, or the end of the user's desktop session, does. Without one it is `Quit`.
    std::function<void()> onShutdown;

protected:
    void closeRequested() override;
    Qt::WindowFlags windowFlags() const override;

private:
    int formCount() const { return static_cast<int>(openForms().size()); }
    ArrayPtr formArray() const;
    Object* activeFormObject() const { return activeForm(); }

    QLabel* printed_;
};

/// Made on first use.
MainWindow& mainWindow();

} // namespace kelo
