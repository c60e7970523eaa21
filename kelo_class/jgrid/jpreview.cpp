/*
 * Lays one report preview over the whole surface of a container and that container over a modal,
 * maximised window, neither with margins.
 */
#include "kelo_class/jgrid/jpreview.h"

#include "platform/expr/registration.h"

#include <QBoxLayout>

namespace kelo {

jpreview::jpreview() : gprew_(add<ReportPreviewControl>("gprew")) {
    auto* layout = new QVBoxLayout(surface());
    layout->setContentsMargins({});
    layout->addWidget(gprew_.widget());
}

jpreviewform::jpreviewform() : preview_(add<jpreview>("jpreview1")) {
    setCaption("Pregled ispisa");
    windowType = modal;
    setWindowState(maximized);
    auto* layout = new QVBoxLayout(surface());
    layout->setContentsMargins({});
    layout->addWidget(preview_.widget());
    // The window ends through this callback, so the control needs no knowledge of its form.
    preview_.gprew().closed = [this] { Release(); };
}

KELO_CLASS(jpreview);
KELO_CLASS(jpreviewform);

} // namespace kelo
