/*
 * Shows a laid-out document in a window with one page in view and a bar of navigation buttons. The
 * preview widget asks for the pages through paintRequested, which paints the stored document with
 * the same paintPages that printing uses. Each button runs its action through addButton's wrapper,
 * which then refreshes the page label.
 */
#include "platform/ui/report/preview.h"

#include "platform/expr/error_handling.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/icons.h"
#include "platform/ui/report/sheets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace kelo::report {

// The printer gets its paper before the view is built on it.
PreviewWindow::PreviewWindow(Document document)
    : document_(std::move(document)), printer_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)),
      view_(nullptr), pageNumber_(new QLabel), bar_(new QToolBar) {
    setWindowTitle("Pregled ispisa");
    preparePrinter(*printer_, document_.paper);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    view_->setZoomMode(QPrintPreviewWidget::FitInView);
    // Qt does not support exceptions passing through its signal delivery, so painting runs inside
    // guardEvent.
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { guardEvent([&] { paintPages(document_, *printer); }); });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, [this] { showPageNumber(); });

    addButton("first", "Prva", Qt::Key_Home, [this] { view_->setCurrentPage(1); });
    // The view ignores numbers outside 1 to the page count, so stepping past either end does
    // nothing.
    addButton("previous", "Prethodna", Qt::Key_PageUp, [this] { view_->setCurrentPage(currentPage() - 1); });
    addButton("next", "Sljedeća", Qt::Key_PageDown, [this] { view_->setCurrentPage(currentPage() + 1); });
    addButton("last", "Zadnja", Qt::Key_End, [this] { view_->setCurrentPage(pageCount()); });
    bar_->addSeparator();
    bar_->addWidget(pageNumber_);
    bar_->addSeparator();
    addButton("exit", "Zatvori", Qt::Key_Escape, [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(view_);
    resize(800, 1000);
    setWindowState(Qt::WindowMaximized);
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the full type to
// delete it.
PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::currentPage() const {
    return view_->currentPage();
}

int PreviewWindow::pageCount() const {
    return view_->pageCount();
}

void PreviewWindow::addButton(const QString& iconName, const QString& caption, QKeySequence key,
                              const std::function<void()>& act) {
    QAction* action = bar_->addAction(icon(iconName), caption);
    action->setShortcut(key);
    action->setToolTip(caption);
    // The action is captured by value, since the caller's function object may be gone by the time
    // the button is pressed.
    connect(action, &QAction::triggered, this, [this, act] {
        guardEvent(act);
        showPageNumber();
    });
}

void PreviewWindow::showPageNumber() {
    pageNumber_->setText(QString("  Str. %1 od %2  ").arg(currentPage()).arg(pageCount()));
}

// The window lives on the stack, so runDialog must not return before the user is done with it.
void previewDocument(Document document) {
    PreviewWindow window(std::move(document));
    runDialog(window);
}

} // namespace kelo::report
