#include "procs/kelofunc/check_combo.h"

#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/desktop.h"
#include "platform/ui/event_loop.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>

namespace kelo::kelofunc {
namespace {

constexpr const char* noneChecked = "All";

/// A popup that stays open when an entry is chosen, so that several can be checked in one go.
class CheckList : public QMenu {
public:
    std::function<void(int entry)> chosen;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (QAction* entry = actionAt(event->position().toPoint()); entry && entry->isEnabled())
            return choose(*entry);
        QMenu::mouseReleaseEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool selects =
            event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
        if (selects && activeAction() && activeAction()->isEnabled())
            return choose(*activeAction());
        QMenu::keyPressEvent(event);
    }

private:
    void choose(QAction& entry) {
        if (chosen)
            chosen(static_cast<int>(actions().indexOf(&entry)) + 1);
    }
};

QStringList promptsOf(const Name& alias) {
    const cursors::CursorPtr rows = cursors::WorkAreas::current().get(alias);
    const int field = rows->field("zValue");
    const tables::RecordNumber earlier = rows->recordNumber();
    QStringList prompts;
    for (rows->goTop(); !rows->isPastLast(); rows->skip())
        prompts.append(trimmed(rows->value(field).text()));
    if (earlier > 0 && earlier <= rows->recordCount())
        rows->go(earlier);
    return prompts;
}

} // namespace

KELO_CLASS_AS("chkcombo", chkcombo);

chkcombo::chkcombo() {
    setStyle(dropDownList);
    setRowSourceType(values);
    showsAnyValue = true;
}

bool chkcombo::Init() {
    setWidth(140);
    zcmenuname = "mnu" + uniqueName();
    return ComboBox::Init();
}

void chkcombo::DropDown() {
    preventDefault();
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const Name alias(chkcomborowsource);
    if (chkcomborowsource.isEmpty() || !areas.find(alias) || areas.find(alias)->findField("zValue") < 0)
        return;
    areas.select(alias);
    if (popup_)
        popup_->close();

    const QString current = value().isText() ? value().text() : QString();
    const QStringList checked =
        zcandseparator.isEmpty() ? QStringList{current} : current.split(zcandseparator);
    auto* list = new CheckList;
    list->setObjectName(zcmenuname);
    list->setStyleSheet("QMenu { menu-scrollable: 1; }");
    for (const QString& prompt : promptsOf(alias)) {
        QAction* entry = list->addAction(QString(prompt).replace(u'&', "&&"));
        entry->setData(prompt);
        entry->setCheckable(true);
        entry->setChecked(checked.contains(prompt));
    }
    popup_ = list;
    list->chosen = [this](int entry) { raise("zitemchecked", {entry}); };

    const auto discard = qScopeGuard([shown = QPointer<QMenu>(list)] { delete shown; });
    EventLoop loop(EventLoop::Purpose::Menu, list);
    QObject::connect(list, &QMenu::aboutToHide, list, [&loop] { loop.finish(); });
    ui::desktop().placeInFront(*list);
    list->popup(widget()->mapToGlobal(QPoint(0, widget()->height())));
    if (list->isVisible())
        loop.run();
}

void chkcombo::zitemchecked(int entry) {
    if (!popup_ || entry < 1 || entry > popup_->actions().size())
        return;
    QAction& chosen = *popup_->actions()[entry - 1];
    chosen.setChecked(!chosen.isChecked());
    const QStringList prompts = checkedPrompts();
    const QString joined = prompts.isEmpty() ? QString(noneChecked) : prompts.join(zcandseparator);
    choose(joined);
    showValue();
    setToolTip(zcandseparator.isEmpty() ? joined : QString(joined).replace(zcandseparator, " AND "));
}

QStringList chkcombo::checkedPrompts() const {
    QStringList prompts;
    for (const QAction* entry : popup_->actions()) {
        if (entry->isChecked())
            prompts.append(entry->data().toString());
    }
    return prompts;
}

void chkcombo::Destroy() {
    if (popup_)
        popup_->close();
    popup_ = nullptr;
    ComboBox::Destroy();
}

} // namespace kelo::kelofunc
