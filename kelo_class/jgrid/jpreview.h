#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebform.h"
#include "platform/ui/report/preview_control.h"

namespace kelo {

/// Holds the preview control `gprew` of the data-grid wrapper's print-out.
class jpreview : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(kelo::ObjectPtr ojgridform MEMBER ojgridform)
    Q_PROPERTY(bool lpselected MEMBER lpselected)

public:
    jpreview();

    ReportPreviewControl& gprew() const { return gprew_; }
    void show(report::Document document) { gprew_.show(std::move(document)); }

    // For owners; nothing here reads them.
    ObjectPtr ojgridform;
    bool lpselected = false;

private:
    ReportPreviewControl& gprew_;
};

/// The preview window, modal and maximised. The preview's "Zatvori" releases it.
class jpreviewform : public zebform {
    Q_OBJECT

public:
    jpreviewform();

    jpreview& preview() const { return preview_; }

private:
    jpreview& preview_;
};

} // namespace kelo
