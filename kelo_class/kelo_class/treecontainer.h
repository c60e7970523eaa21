#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "platform/ui/controls/tree_view.h"

namespace kelo {

/// Shows the folder rows of a cursor as a tree, and lets the user add, rename and delete folders. A folder is
/// never removed: deleting marks it and every folder below it with `rstatus` 1.
///
/// The tree writes no added folder or new name to the back end: the holding form saves in the hooks
/// `afternewf`, `afterrenamef` and `afterdeletef`. Only the marks of deleted sub-folders are written here.
/// The record pointer of the cursor follows the user's last click.
class treecontainer : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString calias MEMBER calias)
    Q_PROPERTY(QString nodekeyfild MEMBER nodekeyfild)
    Q_PROPERTY(QString parentnodekeyfild MEMBER parentnodekeyfild)
    Q_PROPERTY(QString treetextfild MEMBER treetextfild)
    Q_PROPERTY(QString nbarfild MEMBER nbarfild)
    Q_PROPERTY(bool rstatusfild MEMBER rstatusfild)
    Q_PROPERTY(QString nodekey MEMBER nodekey)
    Q_PROPERTY(QString parentnodekey MEMBER parentnodekey)
    Q_PROPERTY(QString cfullpath MEMBER cfullpath)

public:
    treecontainer();

    /// The folder cursor; open before the container initialises.
    QString calias;
    QString nodekeyfild = "treekey";
    QString parentnodekeyfild = "treeparent";
    QString treetextfild = "treetext";
    /// Written when a folder is added; the order of existing sub-folders is always read from `nbar`.
    QString nbarfild = "nbar";
    /// Deleting sets `rstatus` to 1.
    bool rstatusfild = true;
    /// Of the folder last clicked.
    QString nodekey;
    QString parentnodekey;
    /// The names from the top-level folder down, joined by "\".
    QString cfullpath;

    TreeView& tree() const { return tree_; }

    bool Init() override;
    /// Builds the tree again from every row of the cursor, in its order. A row whose parent is not in the
    /// tree yet is reported and left out.
    Q_INVOKABLE void filltree();
    /// Below the selected folder, or a top-level "Root" when none is selected.
    Q_INVOKABLE void newf();
    Q_INVOKABLE void renamef();
    /// The selected folder and everything below it.
    Q_INVOKABLE void deletef();
    /// Marks, stamps and writes every folder below `vpkey`, depth first.
    Q_INVOKABLE void deletetree(const QString& vpkey);
    /// "Key" or "Text" of the selected folder, in any letter case.
    Q_INVOKABLE kelo::Value returnprop(const QString& pcvrprop);
    Q_INVOKABLE QString newkey();
    Q_INVOKABLE bool beforedeletef();

    // Hooks for the holding form
    Q_INVOKABLE virtual void afternewf() {}
    Q_INVOKABLE virtual void afterdeletef() {}
    Q_INVOKABLE virtual void afterrenamef() {}

private:
    struct Walk;
    zebcommandbutton& addButton(Object& row, const QString& name, const QString& tip, const QString& picture);
    void nodeClicked();
    void markBelow(const QString& key, Walk& walk);
    void exportRows();

    TreeView& tree_;
    std::shared_ptr<ImageList> images_;
    zeblabel& labkey_;
};

} // namespace kelo
