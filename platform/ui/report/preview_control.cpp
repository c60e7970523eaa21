/*
 * Embeds the preview window in a screen element and adds a print button to it. Each call of show
 * builds a new window in place of the earlier one.
 */
#include "platform/ui/report/preview_control.h"

#include "platform/expr/registration.h"
#include "platform/ui/report/preview.h"
#include "platform/ui/report/printing.h"

#include <QBoxLayout>

namespace kelo {

ReportPreviewControl::ReportPreviewControl() : Control(new QWidget) {
    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins({});
}

void ReportPreviewControl::show(report::Document document) {
    delete pages_;
    // Copied before the document is moved into the window. The print button holds its own share of
    // this copy.
    document_ = std::make_shared<const report::Document>(document);
    pages_ = new report::PreviewWindow(std::move(document));
    pages_->addButton("print", "Ispis", QKeySequence::Print,
                      [printed = document_] { report::printDocument(*printed); });
    // Turns the dialog into an ordinary child and undoes the maximized state its constructor sets;
    // changing the flags hides a widget, hence the later show call.
    pages_->setWindowFlags(Qt::Widget);
    pages_->setWindowState(Qt::WindowNoState);
    connect(pages_, &QDialog::rejected, this, [this] {
        if (closed)
            closed();
    });
    widget()->layout()->addWidget(pages_);
    pages_->show();
}

int ReportPreviewControl::pageCount() const {
    return pages_ ? pages_->pageCount() : 0;
}

int ReportPreviewControl::currentPage() const {
    return pages_ ? pages_->currentPage() : 0;
}

KELO_CLASS(ReportPreviewControl);

} // namespace kelo
