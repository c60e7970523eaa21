#pragma once

#include "platform/ui/report/layout.h"

#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace kelo::report {

/// The report page by page, at the size of the window, until the user closes it.
class PreviewWindow : public QDialog {
public:
    explicit PreviewWindow(Document document);
    ~PreviewWindow() override;

    int currentPage() const;
    int pageCount() const;
    /// A further button at the end of the bar.
    void addButton(const QString& icon, const QString& caption, QKeySequence key,
                   const std::function<void()>& act);

private:
    void showPageNumber();

    Document document_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* view_;
    QLabel* pageNumber_;
    QToolBar* bar_;
};

/// Shows the window modally.
void previewDocument(Document document);

} // namespace kelo::report
