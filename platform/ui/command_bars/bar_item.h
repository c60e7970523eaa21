#pragma once

#include "platform/expr/object.h"

#include <QAction>
#include <QMenu>

namespace kelo {

/// A pad of a menu bar, an item of a menu, or a button of a tool bar or of the ribbon. With items of its
/// own it opens a menu of them. It shows once it, or something that it belongs to, is installed.
///
/// Action is program text and the two conditions are expressions; in all three THIS is the item.
class BarItem : public Object {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Picture READ pictureFile WRITE setPictureFile)
    Q_PROPERTY(QString ToolTipText READ toolTip WRITE setToolTip)
    Q_PROPERTY(QString KeyName READ keyName WRITE setKeyName)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString Action MEMBER command)
    Q_PROPERTY(QString CheckCondition MEMBER checkCondition)
    Q_PROPERTY(QString SkipCondition MEMBER skipCondition)

public:
    /// Adds an item to the members of `owner` and to the end of the menu or bar `holder`.
    static BarItem* create(Object& owner, QWidget& holder, const QString& name);
    /// Every item below the object, at any depth.
    static std::vector<std::shared_ptr<BarItem>> allIn(const Object& owner);
    static void refreshAllIn(const Object& owner);

    BarItem();
    QAction& action() { return action_; }

    /// May mark an access key. "\-" is a separator.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString pictureFile() const { return pictureFile_; }
    void setPictureFile(const QString& path);
    QString toolTip() const { return action_.toolTip(); }
    void setToolTip(const QString& text) { action_.setToolTip(text); }
    /// "Ctrl+P": chooses the item from any window of the program.
    QString keyName() const { return action_.shortcut().toString(); }
    void setKeyName(const QString& name) { action_.setShortcut(name); }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    QString command;
    QString checkCondition;
    /// The item is disabled while it holds.
    QString skipCondition;

    Q_INVOKABLE kelo::BarItem* CreateItem(const QString& name);
    Q_INVOKABLE void Install();
    /// Evaluates the conditions. One that fails is reported once and then dropped.
    Q_INVOKABLE void Refresh();
    /// Runs the action.
    Q_INVOKABLE virtual void Click();

protected:
    void dispose() override { action_.setVisible(false); }

private:
    bool conditionHolds(QString& condition);
    void choose();

    QAction action_;
    std::unique_ptr<QMenu> menu_;
    QString caption_;
    QString pictureFile_;
    bool visible_ = true;
    bool enabled_ = true;
    bool installed_ = false;
};

} // namespace kelo
