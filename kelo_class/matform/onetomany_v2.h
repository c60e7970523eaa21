#pragma once

#include "kelo_class/matform/onetomany.h"

namespace kelo {

/// The older document screen: the same layout without the totals footer. Its totals come from an
/// aggregate clause over the lines (`calculateparam`) into the places that it names, such as the text box
/// `total.ukupno` that the class supplies; it renumbers lines; and moving in the header list does not
/// fetch the lines, which the derived screen does itself.
class onetomany_v2 : public onetomany {
    Q_OBJECT

public:
    onetomany_v2();

    /// Rebuilds the lines grid from its settings, without a query, and recalculates with `calculateparam`.
    int refresh_stavke() override;
    /// `pcalculateparam`: aggregates, each followed by TO and the place that receives it, separated by ","
    /// ("SUM(iznos) TO total.ukupno, COUNT(*) TO nredaka"). A place is a member of the screen (its Value is
    /// set) or a variable. Over every row of the lines cursor as its buffer holds them; the current row and
    /// the selected cursor stay. Nothing for an empty clause.
    Q_INVOKABLE void calculate_all_stav(const QString& pcalculateparam);
    /// Writes 1, 2, 3 and so on into the field of the selected cursor, over its visible rows in their
    /// order, then returns to the row that was current (or the last). Nothing when the name is not text.
    Q_INVOKABLE void replace_redbr(const kelo::Value& cfild_red_br);
    /// A right click on the lines bar's copy button. With lines waiting (`past_`), the form `o_copy` writes
    /// them into the current document. Else the lines of the document current in ZAGLAVLJ (or, for the bar
    /// of VODJAVA, the write-off list) go into the cursor COPY_PASTE, and wait there for the paste.
    Q_INVOKABLE void kopiraj_stavke();
};

} // namespace kelo
