#pragma once

#include "kelo_class/zeb_base/controls.h"

namespace kelo {

/// Fills a text field of the current document from a stored template, and opens the text in an editor.
/// The screen opens the cursor `vtempldoc` of the templates, with their codes in `sifratdok`.
class tekst : public zebcommandbutton {
    Q_OBJECT
    Q_PROPERTY(QString csifradok MEMBER csifradok)
    Q_PROPERTY(QString cizpolja MEMBER cizpolja)
    Q_PROPERTY(QString cupolje MEMBER cupolje)
    Q_PROPERTY(QString rundok MEMBER rundok)

public:
    tekst();

    /// The template's code.
    QString csifradok;
    /// An expression for the template's text, read once `vtempldoc` stands on the template.
    QString cizpolja = "cdokumenti.tekst";
    /// The field that receives the text: of the selected work area, or with its alias.
    QString cupolje;
    /// The editor form; empty for `ed_tekst`.
    QString rundok;

    /// Puts `vtempldoc` on the template, letter case and surrounding blanks aside. A missing template is
    /// reported; the selected work area stays.
    Q_INVOKABLE bool locatedok();
    /// With `lforcegen` the field gets the template merged with the current data first, when the template
    /// exists. Then the editor opens on the field in any case.
    Q_INVOKABLE void gendok(bool lforcegen = false);

    void Click() override;
    /// Offers to replace the text with a new one.
    void RightClick() override;
};

} // namespace kelo
