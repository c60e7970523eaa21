#pragma once

#include "platform/core/array.h"
#include "platform/expr/object.h"

// The open and save file dialogs.

namespace kelo {

/// Configured by its properties, it shows the dialog and hands back what the user chose. The filter list has
/// a row per filter: its description and its patterns, separated by ";".
class CommonGetFileDialog : public Object {
    Q_OBJECT
    Q_PROPERTY(kelo::ArrayPtr afilterlist MEMBER afilterlist)
    Q_PROPERTY(kelo::ArrayPtr afilenames MEMBER afilenames)
    Q_PROPERTY(int nfilterindex MEMBER nfilterindex)
    Q_PROPERTY(int nfilecount MEMBER nfilecount)
    Q_PROPERTY(QString cfilename MEMBER cfilename)
    Q_PROPERTY(QString cfilepath MEMBER cfilepath)
    Q_PROPERTY(QString ccustomfilter MEMBER ccustomfilter)
    Q_PROPERTY(QString cinitialdirectory MEMBER cinitialdirectory)
    Q_PROPERTY(QString ctitlebartext MEMBER ctitlebartext)
    Q_PROPERTY(QString cdefaultextension MEMBER cdefaultextension)
    Q_PROPERTY(bool lallowmultiselect MEMBER lallowmultiselect)
    Q_PROPERTY(QString cfiletitle MEMBER cfiletitle)

public:
    CommonGetFileDialog();

    ArrayPtr afilterlist;
    ArrayPtr afilenames;
    int nfilterindex = 0; ///< counted from 1; 0 takes the first
    int nfilecount = 0;
    QString
        cfilename; ///< proposed, and afterwards the first name returned: the folder when several were chosen
    QString cfilepath;
    QString ccustomfilter;
    QString cinitialdirectory;
    QString ctitlebartext;
    QString cdefaultextension;
    bool lallowmultiselect = false;
    QString cfiletitle;

    /// 1 when the user chose, 0 when the dialog was cancelled.
    Q_INVOKABLE int Query(bool save);
    Q_INVOKABLE int GetOpenFileName() { return Query(false); }
    Q_INVOKABLE int GetSaveFileName() { return Query(true); }
    /// Leaves one row: of empty texts when `complete`, else "All files (*.*)".
    Q_INVOKABLE void ClearFilters(bool complete);
    /// Appends a row and makes it the current filter.
    Q_INVOKABLE void AddFilter(const QString& description, const QString& pattern);
};

/// The files that the user chose in the open dialog, each followed by a carriage return and a line feed;
/// only that pair when the dialog was cancelled. The filter lines, separated by the same pair, hold a
/// description, "~" and a pattern each. The text, caption and button type are not used.
QString mgetfile(const QString& filters, const Value& text, const Value& caption, const Value& buttonType,
                 const QString& title, bool multiSelect);

} // namespace kelo
