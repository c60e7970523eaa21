#pragma once

#include "platform/ui/control.h"
#include "platform/ui/report/layout.h"

namespace kelo::report {
class PreviewWindow;
}

namespace kelo {

/// The report preview as a screen element: pages, the buttons to leave through them, "Ispis", which prints
/// the pages to the current printer without a dialog, and "Zatvori", which raises `closed`.
class ReportPreviewControl : public Control {
    Q_OBJECT
    Q_PROPERTY(int PageCount READ pageCount)

public:
    ReportPreviewControl();

    /// Shows the document in place of any earlier one.
    void show(report::Document document);
    /// 0 before a document is shown.
    int pageCount() const;
    int currentPage() const;
    std::function<void()> closed;

private:
    report::PreviewWindow* pages_ = nullptr;
    std::shared_ptr<const report::Document> document_;
};

} // namespace kelo
