#pragma once

#include <QProcess>
#include <QString>

// A display of our own for programs that the tests start, where the tests act as their user.

namespace kelo::test {

/// An X server in memory (Xvfb), which lives as long as this object.
class XDisplay {
public:
    XDisplay();
    ~XDisplay();

    /// As DISPLAY takes it: ":3".
    QString name() const { return name_; }
    /// Points into the window of that title and presses the key there ("Return", "space"). False when
    /// no such window shows within the patience.
    bool press(const QString& windowTitle, const QString& key, int patienceMilliseconds = 10'000) const;
    /// Gives the keyboard to the window of that title, as a window manager would when the user clicks into
    /// it. False when no such window shows within the patience.
    bool focus(const QString& windowTitle, int patienceMilliseconds = 10'000) const;
    /// Presses the keys one after another in the window that has the keyboard ("Tab", "ctrl+n", "F5").
    void keys(const QStringList& keys) const;
    /// Types the text, key by key, into the window that has the keyboard.
    void type(const QString& text) const;
    /// Clicks the left button at that point of the window of that title; false when there is no such window.
    bool click(const QString& windowTitle, int x, int y) const;
    /// Whether every window of that title has gone within the patience.
    bool closed(const QString& windowTitle, int patienceMilliseconds = 10'000) const;

private:
    /// The first visible window of that title; empty when none shows within the patience.
    QString window(const QString& title, int patienceMilliseconds) const;
    QString xdotool(const QStringList& arguments, bool mustSucceed = true) const;

    QProcess server_;
    QString name_;
};

} // namespace kelo::test
