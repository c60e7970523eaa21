#pragma once

#include "kelo_class/zeb_base/zebform.h"

namespace kelo {

/// The data toolbar "Zahvat" of the master screens, docked at the top. It holds no data logic: each button
/// calls one method, by a fixed name, on the form that is active when it is pressed, or, with
/// `lthisformset`, on the form set that owns the toolbar. A screen that wants the toolbar implements them:
///
/// | button      | tooltip                         | form method       | form set method |
/// | newreport   | "Novi format izvješataja  "     | createreport      | createreport    | hidden
/// | prvi        | "Prvi zapis (Ctrl+Home)"        | prvi              | prvi            |
/// | nazad       | "Predhodni zapis"               | predhodni         | nazad           |
/// | naprijed    | "Slijedeći zapis"               | sljedeci          | naprijed        |
/// | zadni       | "Zadnji zapis (Ctrl+End)"       | zadnji            | zadnji          |
/// | novi        | "Novi zapis  (Ctrl+N)"          | novizap           | novizap         |
/// | izmjena     | "Izmjena  (Ctrl+I)"             | izmjena           | izmjena         |
/// | brisi       | "Brisanje  (Ctrl+B)"            | brisi             | brisi           |
/// | trazi       | "Filter po uvjetu (Ctrl+T)"     | filter            | trazi           |
/// | exportdata  | "Izvoz podataka (Ctrl+Z)"       | exportdata        | exportdata      |
/// | inportdata  | "Uvoz podataka (Ctrl+U)"        | inportdata        | inportdata      |
/// | copy        | "Kopiraj u Clipboard (Ctrl+C)"  | copytoclipboard() | nothing         |
/// | izlaz       | "Izlaz  (Esc)"                  | izlaz             | izlaz           |
///
/// `_outputcomand`, the export button of the data exchange, stands after `copy` and is always hidden. Results
/// of the methods are ignored, and a button does nothing when there is no such form or it lacks the method.
/// The toolbar enables nothing by itself: its screen switches all of its buttons on and off at once
/// (`setButtonsEnabled`).
class tbar : public zebtoolbar {
    Q_OBJECT
    Q_PROPERTY(bool lthisformset MEMBER lthisformset)

public:
    tbar();
    bool Init() override;

    bool lthisformset = false;

    /// Every button at once, as the screen wants them while an edit form runs or it has no focus.
    Q_INVOKABLE void setButtonsEnabled(bool enabled);

private:
    void addExportButton();
    void press(const char* formMethod, const char* formSetMethod);
};

} // namespace kelo
