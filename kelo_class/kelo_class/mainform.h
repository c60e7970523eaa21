#pragma once

#include "kelo_class/zeb_base/zebform.h"
#include "platform/ui/command_bars/command_bars.h"

namespace kelo {

/// The hidden form whose member `cbm` puts the application's menu on the main window, with a further
/// "Theme" menu. Applications keep it in `oglmenu`.
class _mainform : public zebform {
    Q_OBJECT

public:
    _mainform();

    /// Every start has theme 5: the stored choice is not read back.
    Q_INVOKABLE bool Init(const QString& cmenuname);
    void Show(int) override {}

    Q_INVOKABLE virtual void addtheme(int nOfficeThema, int nOfficeColor, const QString& copisteme);
    /// Applies the theme and stores it as the settings "visualtheme" and "colorscheme".
    Q_INVOKABLE virtual void changetheme(int nOfficeThema, int nOfficeColor);

private:
    CommandBars& cbm_;
};

} // namespace kelo
