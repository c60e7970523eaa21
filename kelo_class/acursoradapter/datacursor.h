#pragma once

#include "platform/remote/remote_cursor.h"

// The data cursor through which the screens read and write their rows. It keeps one SELECT statement as
// clause properties, so that a screen, grid or search can change one clause and fill it again; it takes
// its connection from `oappset`, and with a base table and its key field it sends the buffered changes of
// its result there, fetching each new row's key from the back end.
//
// Terms. The result is the cursor under `Alias` (remotecursor). A fill runs the assembled statement after
// the dialect rewrite and the removal of the database prefixes; a forced fill learns the columns first
// (a fill without rows) and writes the schema from them, date-times as dates.
//
// Invariants.
//  1. A fill that fails shows the statement and the error and ends the application (`caerrormessage`).
//  2. Assigning `cwhere`, `chaving` or `corderby` keeps the value before in the `clast` property;
//     assigning `csqlparserstring` splits the statement into the clause properties. Nothing else has a
//     side effect: the update lists are built by `initca` alone.
//  3. A field that goes back to the base table keeps its date-time type, so that a stored time of day is
//     neither cut nor written back as midnight.
//  4. A new row takes its key from the back end unless it brought one of its own, which it keeps.

namespace kelo {

class datacursor : public remote::RemoteCursor {
    Q_OBJECT
    Q_PROPERTY(QString cselect MEMBER cselect)
    Q_PROPERTY(QString cfrom MEMBER cfrom)
    Q_PROPERTY(QString cwhere READ where WRITE setWhere)
    Q_PROPERTY(QString chaving READ having WRITE setHaving)
    Q_PROPERTY(QString cgroupby MEMBER cgroupby)
    Q_PROPERTY(QString corderby READ orderBy WRITE setOrderBy)
    Q_PROPERTY(QString cinto MEMBER cinto)
    Q_PROPERTY(QString cupdatetable MEMBER cupdatetable)
    Q_PROPERTY(QString ckeyfield MEMBER ckeyfield)
    Q_PROPERTY(int nconectiontype MEMBER nconectiontype)
    Q_PROPERTY(QString cretrivefildlist MEMBER cretrivefildlist)
    Q_PROPERTY(QString cdefaultvalue MEMBER cdefaultvalue)
    Q_PROPERTY(kelo::Value cdatasource MEMBER cdatasource)
    Q_PROPERTY(QString csqlparserstring READ sqlParserString WRITE setSqlParserString)
    Q_PROPERTY(QString cconnectionstring MEMBER cconnectionstring)
    Q_PROPERTY(bool lautorefresh MEMBER lautorefresh)
    Q_PROPERTY(int climit MEMBER climit)
    Q_PROPERTY(QString csqlnamelist MEMBER csqlnamelist)
    Q_PROPERTY(QString clastwhere MEMBER clastwhere)
    Q_PROPERTY(QString clasthaving MEMBER clasthaving)
    Q_PROPERTY(QString clastorderby MEMBER clastorderby)
    Q_PROPERTY(bool lq5marker MEMBER lq5marker)
    Q_PROPERTY(QString cdriver MEMBER cdriver)
    Q_PROPERTY(QString cdefaultwhere MEMBER cdefaultwhere)
    Q_PROPERTY(QString cfieldwithdlimit MEMBER cfieldwithdlimit)
    /// Off by default: `crecursor` makes a data cursor for every query, and would log them all.
    Q_PROPERTY(bool writelog MEMBER writelog)

public:
    datacursor();
    ~datacursor() override;

    QString cselect;
    QString cfrom;
    QString cgroupby;
    QString cinto;
    QString cupdatetable;
    QString ckeyfield;
    int nconectiontype = 1;
    QString cretrivefildlist;
    QString cdefaultvalue;
    Value cdatasource = "";
    QString cconnectionstring;
    bool lautorefresh = false;
    int climit = 0;
    QString csqlnamelist;
    QString clastwhere;
    QString clasthaving;
    QString clastorderby;
    bool lq5marker = false;
    QString cdriver;
    QString cdefaultwhere;
    QString cfieldwithdlimit;
    bool writelog = false;

    QString where() const { return where_; }
    void setWhere(const QString& text);
    QString having() const { return having_; }
    void setHaving(const QString& text);
    QString orderBy() const { return orderBy_; }
    void setOrderBy(const QString& text);
    QString sqlParserString() const { return sqlParserString_; }
    void setSqlParserString(const QString& text);

    bool isLocal() const { return nconectiontype == 1; }

    // Query assembly and fill

    /// Rebuilds the statement from the clauses and fills the result: forced, or when none is open, in two
    /// passes; else refreshed in place. True when it was filled.
    Q_INVOKABLE bool requeryca(bool forcefill = false);
    /// Reads the base table's columns into `csqlnamelist` and the schema; with `ckeyfield` into the update
    /// lists too.
    Q_INVOKABLE void buildautoupdate(const QString& table);
    Q_INVOKABLE QString removechr13(const QString& text);
    Q_INVOKABLE void sqlparser(const QString& statement);
    /// Chooses the connection and, with a select list, builds the update lists and fills the result.
    Q_INVOKABLE void initca();
    Q_INVOKABLE void AutoOpen();
    bool Init() override;

    // Saving, new keys and archive copies

    Q_INVOKABLE void genautoincfildlist();
    Q_INVOKABLE void replacedefaultvalue();
    Q_INVOKABLE void replaceretrivevalue();
    Q_INVOKABLE void refreshfildlist();
    Q_INVOKABLE void send_to_arh(const QString& archiveTable = {});
    Q_INVOKABLE QString getimpkey();
    Q_INVOKABLE void cagreska();
    Q_INVOKABLE void BeforeInsert(const QString& fieldStates, bool force, kelo::Value& insertCommand);
    Q_INVOKABLE void AfterInsert(const QString& fieldStates, bool force, const QString& insertCommand,
                                 bool ok);
    Q_INVOKABLE void AfterUpdate(const QString& fieldStates, bool force, int kind, const QString& command,
                                 const QString& deleteCommand, bool ok);

    /// The schema text of the open result, its date-times written as dates except where they go back.
    QString resultSchema() const;

    /// The data cursor whose result is open under the alias; null when there is none.
    static datacursor* owning(const QString& alias);

private:
    void chooseConnection();
    void twoPassFill(bool schemaOnSecondPass);
    tables::Fields baseTableFields(const QString& table);
    /// Opens a local table once more, under a name of its own, for the length of the call.
    static void withLocalTable(const QString& table, const std::function<void(cursors::Cursor&)>& read);

    QString where_;
    QString having_;
    QString orderBy_;
    QString sqlParserString_;
    /// The database that `initca` made current, to be made current again after the fill.
    std::optional<QString> earlierDatabase_;
};

} // namespace kelo
