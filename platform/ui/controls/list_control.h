#pragma once

#include "platform/ui/controls/bound_control.h"

class QComboBox;
class QStandardItemModel;
class QTreeView;

namespace kelo {

/// What combo and list boxes share: items of one or more columns, counted from 1.
///
/// RowSourceType says what RowSource is: 0 nothing (items are added by code), 1 values separated by ",",
/// 2 an alias, 5 an array's name, 6 fields separated by "," ("alias.first, second"). Choosing an item that
/// came from a cursor makes its row the current one.
/// The value is the chosen item's BoundColumn; a numeric value is the item's number, unless BoundTo is set.
class ListControl : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(int RowSourceType READ rowSourceType WRITE setRowSourceType)
    Q_PROPERTY(QString RowSource READ rowSource WRITE setRowSource)
    Q_PROPERTY(int ColumnCount READ columnCount WRITE setColumnCount)
    Q_PROPERTY(QString ColumnWidths MEMBER columnWidths)
    Q_PROPERTY(int BoundColumn MEMBER boundColumn)
    Q_PROPERTY(bool BoundTo MEMBER boundTo)
    Q_PROPERTY(bool Sorted MEMBER sorted)
    Q_PROPERTY(int ListCount READ listCount)
    Q_PROPERTY(int ListIndex READ listIndex WRITE setListIndex)
    Q_PROPERTY(QString DisplayValue READ displayValue WRITE setDisplayValue)

public:
    enum RowSourceType { noSource = 0, values = 1, alias = 2, array = 5, fields = 6 };

    int rowSourceType() const { return rowSourceType_; }
    void setRowSourceType(int type);
    QString rowSource() const { return rowSource_; }
    void setRowSource(const QString& source);
    /// How many columns show.
    int columnCount() const { return columnCount_; }
    void setColumnCount(int count);
    /// Pixels, separated by ",".
    QString columnWidths;
    int boundColumn = 1;
    bool boundTo = false;
    /// Items that code adds are kept in the order of their texts.
    bool sorted = false;

    int listCount() const { return static_cast<int>(items_.size()); }
    void setValue(const Value& value) override;
    /// 0 when no item is chosen.
    int listIndex() const { return index_; }
    void setListIndex(int index);
    /// The first column of the chosen item; without one, the value's text.
    QString displayValue() const;
    void setDisplayValue(const QString& text);

    /// Empty for an item or a column that does not exist.
    Q_INVOKABLE QString List(int index, int column = 1) const;
    /// At the end, or before the item `index`. With a `column` above 1 it sets that column of the item.
    Q_INVOKABLE void AddItem(const QString& text, int index = 0, int column = 1);
    Q_INVOKABLE void RemoveItem(int index);
    Q_INVOKABLE void Clear();
    /// Puts the item `from` in the place `to`, the others closing up; it stays chosen when it was.
    void moveItem(int from, int to);
    /// Reads the row source again.
    Q_INVOKABLE virtual void Requery();

protected:
    explicit ListControl(QWidget* widget);
    bool prepare() override;
    void showValue() override;
    bool clicksOnRelease() const override { return false; }

    QStandardItemModel& model() const { return *model_; }
    /// A view of the model's columns, as both kinds of box show their items.
    static QTreeView* makeView();
    virtual QTreeView& view() const = 0;
    /// Marks `listIndex` in the widget.
    virtual void showChoice() = 0;
    /// The user has picked an item.
    void pick(int index);
    /// The user has typed a text, which may be an item's.
    void typedText(const QString& text);
    /// True while the widget is changed by code, so that its signals are not the user's doing.
    bool isShowing() const { return showing_; }

private:
    struct Item {
        std::vector<Value> cells;
        int row = 0; // in the cursor that it came from
    };
    void reload();
    void load();
    void addCells(const std::vector<Value>& cells, int perItem);
    void loadCursor();
    void showItem(int index);
    void arrangeColumns();
    void goToRowOf(int index);
    Value valueOf(int index) const;
    int find(const Value& value) const;
    int findText(const QString& text) const;

    std::vector<Item> items_;
    QStandardItemModel* model_;
    QString rowSource_;
    Name alias_; // of the cursor that the items came from
    int rowSourceType_ = noSource;
    int columnCount_ = 1;
    int index_ = 0;
    bool showing_ = false;
};

/// With Style 0 a text of the user's own can be typed; with 2 only an item can be chosen.
class ComboBox : public ListControl {
    Q_OBJECT
    Q_PROPERTY(int Style READ style WRITE setStyle)

public:
    static constexpr int dropDownList = 2;

    ComboBox();
    int style() const;
    void setStyle(int style);
    void setReadOnly(bool readOnly) override;
    /// A drop-down list then shows a value that is none of its items, and does not stay blank.
    bool showsAnyValue = false;

    /// Raised before the list opens; `preventDefault` keeps it closed.
    Q_INVOKABLE virtual void DropDown() {}

    void enter() override;
    bool filter(QWidget& part, QEvent& event) override;

protected:
    QTreeView& view() const override;
    void showChoice() override;

private:
    QComboBox& box() const;
};

/// Enter on an item raises `DblClick`, and then has its usual effect. With MoverBars the user reorders the
/// items: an item dragged with the left button goes where it is let go, and Ctrl+Up or Ctrl+Down moves the
/// chosen one by one place.
class ListBox : public ListControl {
    Q_OBJECT
    Q_PROPERTY(bool MultiSelect READ multiSelect WRITE setMultiSelect)
    Q_PROPERTY(bool MoverBars READ moverBars WRITE setMoverBars)

public:
    ListBox();
    bool multiSelect() const;
    void setMultiSelect(bool on);

    Q_INVOKABLE bool Selected(int index) const;
    Q_INVOKABLE void SetSelected(int index, bool selected);

    bool moverBars() const { return moverBars_; }
    /// Each item shows its bar at its left.
    void setMoverBars(bool on);

    bool usesKey(Key key) const override;
    bool handleKey(Key key) override;
    bool filter(QWidget& part, QEvent& event) override;

protected:
    QTreeView& view() const override;
    void showChoice() override;

private:
    /// True when the event belongs to a move of an item by its mover bar.
    bool filterMove(QEvent& event);

    int indexAtPress_ = 0;
    bool selecting_ = false;
    bool moverBars_ = false;
    QPoint pressedAt_;
    bool moving_ = false;
};

} // namespace kelo
