#include "platform/ui/wait.h"

#include "platform/ui/desktop.h"
#include "platform/ui/look.h"

#include <QScopeGuard>
#include <QScreen>

namespace kelo {
namespace {

using ui::desktop;

/// A message for every row of a long job must not make the job slow.
constexpr int millisecondsBetweenRepaints = 100;

std::unique_ptr<QLabel> makeWindow() {
    auto window = std::make_unique<QLabel>();
    window->setTextFormat(Qt::PlainText);
    window->setFrameShape(QFrame::Box);
    window->setMargin(10);
    window->setBackgroundRole(QPalette::ToolTipBase);
    window->setAutoFillBackground(true);
    return window;
}

/// In the top right corner of the front window. Without one it is a window that can take the keys.
void place(QLabel& window, const QWidget* front) {
    const Qt::WindowFlags flags = front ? Qt::ToolTip : Qt::Window | Qt::FramelessWindowHint;
    if (window.windowType() != (flags & Qt::WindowType_Mask) || !window.isVisible())
        window.setWindowFlags(flags);

    const QRect screen = (front ? front : &window)->screen()->availableGeometry();
    const int widest = screen.width() * 2 / 3;
    window.setWordWrap(false);
    window.setWordWrap(window.sizeHint().width() > widest);
    const QSize size = window.wordWrap() ? QSize(widest, window.heightForWidth(widest)) : window.sizeHint();
    const QRect area = (front ? front->geometry() : screen).adjusted(0, 12, -12, 0);
    window.setGeometry({{std::max(screen.left(), area.right() - size.width()), area.top()}, size});
}

} // namespace

void showWait(const QString& text) {
    ui::Desktop& state = desktop();
    if (!state.waitWindow)
        state.waitWindow = makeWindow();
    QLabel& window = *state.waitWindow;
    window.setText(withLineFeeds(text));
    place(window, state.frontWindow());
    if (window.isVisible() && !state.sinceRepaint.hasExpired(millisecondsBetweenRepaints)) {
        window.repaint();
    } else {
        window.show();
        repaintWindows();
        state.sinceRepaint.start();
    }
    Q_EMIT state.waitShown(text);
}

std::optional<Key> waitMessage(const QString& text, std::optional<std::chrono::milliseconds> limit) {
    showWait(text);
    const QScopeGuard clear([] { clearWait(); });
    return waitForKey(limit);
}

void clearWait() {
    if (desktop().waitWindow)
        desktop().waitWindow->hide();
}

void followWaitMessages(QObject* context, std::function<void(const QString& text)> listener) {
    QObject::connect(&desktop(), &ui::Desktop::waitShown, context, std::move(listener));
}

QString waitText() {
    const QLabel* window = desktop().waitWindow.get();
    return window && window->isVisible() ? window->text() : QString();
}

} // namespace kelo
