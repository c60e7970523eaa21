/*
 * A form built on a QMainWindow, whose central label serves both as the surface for members and as
 * the paper for printed lines. The label's text is the only record of what was printed. The window
 * is made on first use, and made anew once the former one has been released.
 */
#include "platform/ui/main_window.h"

#include "platform/expr/error_handling.h"
#include "platform/ui/desktop.h"
#include "platform/ui/look.h"

#include <QMainWindow>

namespace kelo {

MainWindow::MainWindow() : Form(new QMainWindow), printed_(new QLabel) {
    printed_->setTextFormat(Qt::PlainText);
    printed_->setAlignment(Qt::AlignTop);
    printed_->setWordWrap(true);
    printed_->setMargin(8);
    printed_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    window().setCentralWidget(printed_);
    window().setContextMenuPolicy(Qt::NoContextMenu);
    showTips = true;
    setWidth(760);
    setHeight(500);
    // Lays the window out before it is ever shown, so that the label has a real height for print
    // to count lines by.
    window().layout()->activate();
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this] { guardEvent([this] { closeRequested(); }); });
}

QMainWindow& MainWindow::window() const {
    // The cast holds because the constructor hands a QMainWindow to Form.
    return *static_cast<QMainWindow*>(widget());
}

QWidget* MainWindow::surface() const {
    return printed_;
}

void MainWindow::print(const QString& line) {
    const QString earlier = printed_->text();
    const QString text = (earlier.isEmpty() ? "" : earlier + u'\n') + withLineFeeds(line);
    const int room = (printed_->height() - 2 * printed_->margin()) / printed_->fontMetrics().lineSpacing();
    // A negative start counts from the end: with room for 20 lines the last 20 are kept. At least
    // one is kept, however low the label is.
    printed_->setText(text.section(u'\n', -std::max(room, 1)));
    // Paints at once, so the line shows even while the program does not return to the event loop.
    printed_->repaint();
}

QString MainWindow::printedText() const {
    return printed_->text();
}

void MainWindow::Cls() {
    printed_->clear();
}

void MainWindow::closeRequested() {
    if (!onShutdown)
        throw Quit();
    std::function{onShutdown}(); // a copy: it may replace itself
}

Qt::WindowFlags MainWindow::windowFlags() const {
    return (Form::windowFlags() & ~Qt::WindowType_Mask) | Qt::Window;
}

ArrayPtr MainWindow::formArray() const {
    return arrayOfObjects(openForms());
}

MainWindow& mainWindow() {
    std::shared_ptr<MainWindow>& window = ui::desktop().mainWindow;
    if (!window || window->isReleased()) {
        window = construct<MainWindow>();
        window->setName("Screen");
        window->initialize();
    }
    return *window;
}

} // namespace kelo
