#pragma once

#include "kelo_class/matform/addform.h"
#include "kelo_class/zeb_base/controls.h"
#include "platform/ui/rich_text/format_bar.h"

// Edit forms for one long text of the current row. They save and cancel as every edit form does.

namespace kelo {

/// Plain text in the edit box `TEKST` ("Courier New", 10), and `print_report` ("Ispis"), which prints it
/// through the suite's report prompt `reportformprompt`: the text goes in the private variable
/// `print_tekst`, the report is the global `dokput` (a folder ending in a separator) followed by "tekst".
class txtaddform : public addform {
    Q_OBJECT

public:
    txtaddform();
    bool Init() override;

private:
    void print();

    zebeditbox& tekst_;
};

/// Rich text, maximised: the box `tekst` under the formatting bar `formatbar`, whose width box gives the
/// text's right margin.
class rtfaddform : public addform {
    Q_OBJECT

public:
    rtfaddform();
    bool Init() override;
    /// The bar on top, the text under it, the buttons at the bottom.
    void Resize() override;

protected:
    void placeButtons() override { Resize(); }

    RichTextBox& tekst_;
    FormatBar& formatbar_;
};

} // namespace kelo
