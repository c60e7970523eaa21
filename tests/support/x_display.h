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

private:
    QString xdotool(const QStringList& arguments, bool mustSucceed = true) const;

    QProcess server_;
    QString name_;
};

} // namespace kelo::test
