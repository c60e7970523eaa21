#pragma once

#include "kelo_class/trazi/condition_editor.h"
#include "kelo_class/trazi/report_query.h"
#include "kelo_class/trazi/trazidialog.h"
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo::report {
enum class Destination;
}

namespace kelo::trazi {

class ListDrag;

/// The query and report builder. The caller fixes the tables, the select list, the join and a fixed
/// condition, and may fix the order and the grouping; the user adds conditions on the fields, and drags
/// fields onto the order and group lists that were left open. "Print" and "Preview" run the query on the
/// local engine into a cursor of its own and put the report `creportfile` over it; the dialog stays open
/// for another run, with its conditions and lists. The tables of `cfrom` stay open afterwards.
class sqlbilder : public trazidialog {
    Q_OBJECT
    Q_PROPERTY(QString cfrom MEMBER cfrom)
    Q_PROPERTY(QString cfields MEMBER cfields)
    Q_PROPERTY(QString cjoin MEMBER cjoin)
    Q_PROPERTY(QString cwhere MEMBER cwhere)
    Q_PROPERTY(QString corderby MEMBER corderby)
    Q_PROPERTY(QString cgroupby MEMBER cgroupby)
    Q_PROPERTY(QString creportfile MEMBER creportfile)

public:
    sqlbilder();
    ~sqlbilder() override;

    QString cfrom;
    QString cfields;
    QString cjoin;
    QString cwhere;
    QString corderby;
    QString cgroupby;
    QString creportfile;

    /// Builds the field lists the first time, then shows the dialog.
    void Show(int style = 0) override;

    /// Adds the fields that one item of `cfields` names to the shown list.
    Q_INVOKABLE void getfields(const QString& item);
    /// True when the tables, the fields and the report are all given; else says which is missing first.
    Q_INVOKABLE bool oktoprint();
    /// The WHERE clause, with a "?" for each of the user's values; `whereValues` holds them.
    Q_INVOKABLE QString buildwhere();
    Q_INVOKABLE QString buildorder();
    Q_INVOKABLE QString buildgroup();

    const Arguments& whereValues() const { return where_.values; }
    const ConditionList& conditions() const { return editor_.conditions(); }

private:
    void arrange();
    /// False when a table cannot be opened; the dialog is then released.
    bool buildFieldLists();
    void dropField(ListBox& list, int row);
    void clearChosen(ListBox& list);
    void run(report::Destination destination);
    /// Answers a failed run; true when the dialog is to close.
    bool refuseRun(const Error& error);

    zeblistbox& lstField_;
    zebcombobox& cmbOperator_;
    zebtextbox& txtValue_;
    zebcommandbutton& cmdAdd_;
    zeboptiongroup& opgJoin_;
    zeblistbox& lstOrder_;
    zeblistbox& lstGroup_;
    zebcommandgroup& cmdgrpPrint_;
    ConditionEditor editor_;
    std::unique_ptr<ListDrag> drag_;
    /// Every field of every table of `cfrom`. The editor's condition list holds those that `cfields` names,
    /// with the user's conditions.
    std::vector<OfferedField> gaFieldandValue_;
    SqlCondition where_;
    bool built_ = false;
};

} // namespace kelo::trazi
