#pragma once

#include <QStringList>

namespace kelo {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

/// The environment settings of a session, as they are before any program has changed them.
struct Settings {
    // Dates and numbers as they are shown, typed, and converted to and from text
    DateOrder dateOrder = DateOrder::MonthDayYear;
    QChar dateMark = u'/';
    bool century = false;
    QChar point = u'.';
    QChar separator = u',';
    int decimals = 2; ///< of a quotient that is shown without a picture
    QString nullDisplay = ".NULL.";

    // Texts
    bool exact = false; ///< off: `=` compares as far as the right-hand text reaches
    int memoWidth = 50;

    // Tables
    bool hideDeleted = false;
    bool exclusive = true;
    bool nearSeek = false;
    bool autoIncrementError = true; ///< on: writing into an auto-increment field is an error
    int lockRetrySeconds = 0;
    int engineLevel = 90; ///< 70 lets a grouped query select columns that it neither groups nor sums

    // Files
    QStringList searchPath;
    QString helpFile;
    QStringList procedureLibraries; ///< as `SET PROCEDURE` named them
    QStringList classLibraries;     ///< as `SET CLASSLIB` named them
    bool help = true;

    // Screens
    bool confirm = false; ///< on: a text box that is typed full is not left by itself
    bool textCursor = true;
    bool dosKeys = false; ///< the DOS-compatible keyboard mode
    bool bell = true;
};

} // namespace kelo
