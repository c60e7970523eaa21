#pragma once

#include "kelo_class/matform/matform.h"

namespace kelo {

class gridfooter;
class rtool;
class sgrid;
class snimi_odu;
class stool;
class zebcontainer;
class zebpageframe;

/// The screen of a document with a header and lines. The header list `zaglavlj` and the header fields lie
/// in the upper page frame `Pageframe_zag` with the header bar `tool_zag`; the lines grid `stavke`, the
/// entry area `unos_stavke` and the totals footer `GRIDFOOTER1` lie in the lower `Pageframe_sta` with the
/// lines bar `tool_stav`.
///
/// The derived screen sets, in its constructor: the record sources and init strings of both grids, the
/// bars' `ctable` (header cursor, lines cursor), the screen's `ctable` (the header cursor),
/// `GRIDFOOTER1.csumcolumns`; it places the header fields on header page 2 and the line fields in
/// `unos_stavke`, each area with one control of tab position 1, and fills `calculate_sta`.
///
/// Lines are entered one after another: a line's "Snimi" in add mode opens the next blank line at once, and
/// only "Odustajem" (or Esc) ends the entry. After every header move and every change of the lines, the
/// lines of the current header are fetched again and the totals recalculated.
///
/// A master screen: it keeps the master screen's lookup protocol, permission check, clipboard copy, filter
/// and archive view, in which neither bar changes a row, but the two bars take the toolbar's place and the
/// key map is its own. That key map (Esc, Ctrl+C, Ctrl+N, Ctrl+I, Ctrl+B, Ctrl+P) acts only while no entry
/// is open; during an entry Esc presses its cancel button.
class onetomany : public matform {
    Q_OBJECT
    Q_PROPERTY(bool calctotal MEMBER calctotal)
    Q_PROPERTY(QString calculateparam MEMBER calculateparam)
    Q_PROPERTY(int faktura_ MEMBER faktura_)
    Q_PROPERTY(int zadbrdok MEMBER zadbrdok)
    Q_PROPERTY(int izlaz_ MEMBER izlaz_)

public:
    onetomany();

    /// False: the screen has no footer and computes no totals.
    bool calctotal = true;
    // For derived document screens; not read here.
    QString calculateparam;
    int faktura_ = 0;
    int zadbrdok = 0;
    int izlaz_ = 0;

    Q_INVOKABLE bool Init(const kelo::Value& LOOKUPOBJ, const kelo::Value& LOOKUPTABLE,
                          const kelo::Value& LOOKUPORDER, const kelo::Value& LOOKUPFILTER,
                          const kelo::Value& LOOKUPREFPARAM);
    void KeyPress(int code, int state) override;

    /// Fetches the lines of the current header again, rebuilds the grid, recalculates the totals and goes
    /// back to the line of the same row number (or the last). 0 when the lines grid has no record source.
    Q_INVOKABLE virtual int refresh_stavke();
    Q_INVOKABLE void calculate_all_stav();
    /// True: the header fields are disabled and the list enabled; false: the fields take back the states
    /// that they had, and the list is disabled.
    Q_INVOKABLE void readonly_page(bool ronlydn);
    /// Computes the amounts of the line being saved; empty here.
    Q_INVOKABLE virtual void calculate_sta() {}
    /// The master screen's filter dialog on `ctable`, then the lines of the header that is current.
    Q_INVOKABLE virtual void filter();
    /// The master screen's archive switch, then the lines of the header that is current.
    Q_INVOKABLE void getarhiva(const QString& carhsqlupit);

    sgrid& zaglavlj() const { return *zaglavlj_; }
    sgrid& stavke() const { return *stavke_; }
    rtool& tool_zag() const { return *toolZag_; }
    rtool& tool_stav() const { return *toolStav_; }
    /// The line entry area; the older screen's is its derived screen's, found at initialisation.
    zebcontainer& unos_stavke() const;
    zebpageframe& Pageframe_zag() const { return *headerPages_; }
    zebpageframe& Pageframe_sta() const { return *linePages_; }
    /// Null when `calctotal` was false at initialisation.
    gridfooter* GRIDFOOTER1() const { return footer_; }

protected:
    /// The older screen: no totals footer, no entry area of its own, and its older entries.
    explicit onetomany(bool older);

    /// Whether a move in the header list fetches the lines.
    bool fetchOnHeaderMove_ = true;
    /// Whether the lines grid and the footer get a grid-enhancement member each.
    bool servesLines_ = true;
    /// The older screen's entries: the lines bar always opens the entry in place, the header pair saves and
    /// reverts the current cursor and fetches no lines, the header fields switch read-only as on the
    /// in-place screen, the document number is left alone, and deleting keeps the re-read after writes.
    bool olderEntries_ = false;

private:
    /// The grid-enhancement member of that name, attached to the grid.
    void serve(const QString& name, Grid& grid);
    void buildHeaderArea();
    void buildLinesArea(bool older);
    void wireHeaderBar();
    void wireLinesBar();
    void wireLinePair();
    /// After the lines bar's own add or edit: the entry in place, or the totals after the edit form.
    void afterLineBar(bool adding);
    void openLineEntry(bool adding);
    void saveLine();
    void cancelLine();
    void openHeaderEntry(bool adding);
    void saveHeader();
    void cancelHeader();
    void focusFirst(const QString& location, const QString& named);
    bool entryOpen() const;
    void showBars(bool shown);

    sgrid* zaglavlj_ = nullptr;
    sgrid* stavke_ = nullptr;
    rtool* toolZag_ = nullptr;
    rtool* toolStav_ = nullptr;
    zebcontainer* entry_ = nullptr;
    snimi_odu* headerPair_ = nullptr;
    snimi_odu* linePair_ = nullptr;
    zebpageframe* headerPages_ = nullptr;
    zebpageframe* linePages_ = nullptr;
    gridfooter* footer_ = nullptr;
    stool* stool_ = nullptr;
    /// The enabled states of the header fields, recorded when they were first disabled.
    std::vector<std::pair<Control*, bool>> headerStates_;
    int fullLinesHeight_ = 0;
};

} // namespace kelo
