#pragma once

#include "platform/expr/expression.h"
#include "platform/expr/object.h"

namespace kelo {

class BoundControl;
class Grid;

/// The caption above a column (the member Header1 of a column).
class Header : public Object {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QString Picture READ picture WRITE setPicture)
    Q_PROPERTY(QString FontName MEMBER fontName)
    Q_PROPERTY(int FontSize MEMBER fontSize)
    Q_PROPERTY(bool FontBold MEMBER fontBold)
    Q_PROPERTY(int ForeColor READ foreColor WRITE setForeColor)

public:
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    /// 0 left, 1 right, 2 centre.
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    /// Shown beside the caption; empty for none.
    QString picture() const { return picture_; }
    void setPicture(const QString& file);
    /// The caption's colour; -1 for the style's own.
    int foreColor() const { return foreColor_; }
    void setForeColor(int color);
    QString fontName;
    int fontSize = 0;
    bool fontBold = false;
    /// Raised when the user clicks the header. A picture is a file, or the name of one of the program's
    /// icons ("up.bmp" is the icon up).
    Q_INVOKABLE virtual void Click() {}

private:
    QString caption_;
    int alignment_ = 0;
    QString picture_;
    int foreColor_ = -1;
};

/// A column of a grid: what it shows (ControlSource), how wide, and the cell controls that edit it. Its
/// members are its Header1 and its cell controls, at first one text box, Text1. CurrentControl names the
/// one that edits the current cell; a Sparse column draws it in that cell only, else in every row.
class Column : public Object {
    Q_OBJECT
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QString CurrentControl READ currentControlName WRITE setCurrentControlName)
    Q_PROPERTY(bool Sparse READ isSparse WRITE setSparse)
    Q_PROPERTY(int ColumnOrder READ columnOrder)
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(int FontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold READ fontBold WRITE setFontBold)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QString InputMask READ inputMask WRITE setInputMask)
    Q_PROPERTY(QString Format READ format WRITE setFormat)
    Q_PROPERTY(QString Comment MEMBER comment)

public:
    Column();

    QString controlSource() const { return controlSource_; }
    void setControlSource(const QString& source);
    int width() const { return width_; }
    void setWidth(int width);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    /// 0 left, 1 right, 2 centre, 3 by the type of the value.
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    QString currentControlName() const { return currentControl_; }
    void setCurrentControlName(const QString& name);
    bool isSparse() const { return sparse_; }
    void setSparse(bool sparse);
    /// From 1, among the grid's columns.
    int columnOrder() const;

    // How the cells that have no widget are painted; empty or -1 for the grid's own.
    QString fontName() const { return look_.fontName; }
    void setFontName(const QString& name);
    int fontSize() const { return look_.fontSize; }
    void setFontSize(int points);
    bool fontBold() const { return look_.fontBold; }
    void setFontBold(bool on);
    int backColor() const { return look_.backColor; }
    void setBackColor(int color);
    int foreColor() const { return look_.foreColor; }
    void setForeColor(int color);
    /// As a text box's: a value is shown through them as the cell's text box would show it.
    QString inputMask() const { return look_.inputMask; }
    void setInputMask(const QString& mask);
    QString format() const { return look_.format; }
    void setFormat(const QString& functions);

    QString comment;

    struct Look {
        QString fontName;
        int fontSize = 0;
        bool fontBold = false;
        int backColor = -1;
        int foreColor = -1;
        QString inputMask;
        QString format;
    };
    const Look& look() const { return look_; }

    Grid* grid() const;
    Header* header() const;
    /// The control named by CurrentControl; null when there is none.
    BoundControl* currentControl() const;
    /// Raised when the user has changed its width.
    Q_INVOKABLE virtual void Resize() {}

    /// ControlSource compiled; a bare field of the grid's cursor gets its alias. Null for an empty one.
    const Expression& source() const;
    /// Binds the cell controls to the source again, after the grid's cursor has changed. While the grid
    /// has no cursor they are bound to nothing.
    void bind();

protected:
    void memberAdded(Object& member) override;
    void memberRemoved(Object& member) override;

private:
    void changed();

    Look look_;
    QString controlSource_;
    mutable std::optional<Expression> source_;
    QString currentControl_ = "Text1";
    int width_ = 75;
    int alignment_ = 3;
    bool readOnly_ = false;
    bool visible_ = true;
    bool sparse_ = true;
};

} // namespace kelo
