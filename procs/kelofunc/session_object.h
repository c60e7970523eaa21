#pragma once

#include "platform/expr/object.h"

#include <optional>

namespace kelo {

/// The public object `oappset`: how the framework reaches its data and who is signed in. The suite's start-up
/// fills it before the first query. Every property keeps whatever type it is given, as the start-up
/// writes numbers over some of the texts that `appset` stores.
class SessionObject : public Object {
    Q_OBJECT
    Q_PROPERTY(kelo::Value intozebdatabase MEMBER intozebdatabase)
    Q_PROPERTY(kelo::Value nconectiontype MEMBER nconectiontype)
    Q_PROPERTY(kelo::Value cdatasource MEMBER cdatasource)
    Q_PROPERTY(kelo::Value cconnectionstring MEMBER cconnectionstring)
    Q_PROPERTY(kelo::Value cprogramname MEMBER cprogramname)
    Q_PROPERTY(kelo::Value cusername MEMBER cusername)
    Q_PROPERTY(kelo::Value cpassword MEMBER cpassword)
    Q_PROPERTY(kelo::Value cgodinaobr MEMBER cgodinaobr)
    Q_PROPERTY(kelo::Value ckorisnik MEMBER ckorisnik)
    Q_PROPERTY(kelo::Value nprigrupa MEMBER nprigrupa)
    Q_PROPERTY(kelo::Value nsecgrupa MEMBER nsecgrupa)
    Q_PROPERTY(kelo::Value nadmin MEMBER nadmin)
    Q_PROPERTY(kelo::Value cuser_temp_dir MEMBER cuser_temp_dir)

public:
    Value intozebdatabase = "";
    /// 1 the local database engine, 2 ODBC. The text "1" marks a connection that is not configured.
    Value nconectiontype = "1";
    /// Kind 1: the name of the open local database; kind 2: the handle of the open ODBC connection.
    Value cdatasource = "";
    /// Kind 2: the connection string, beginning with its driver item.
    Value cconnectionstring = "";
    Value cprogramname = "";
    Value cusername = "";
    Value cpassword = "";
    Value cgodinaobr = "";
    /// The signed-in user's code; empty until someone signs in.
    Value ckorisnik = "";
    Value nprigrupa = "";
    Value nsecgrupa = "";
    Value nadmin = "";
    Value cuser_temp_dir = "C:\\KELO_TMP";
};

/// Makes the public `oappset` with the defaults, in place of any earlier one.
void appset();

/// `oappset` while it holds an object; null otherwise.
Object* sessionObject();

/// What the dialect and the date literal read of `oappset`.
struct ConnectionSettings {
    Value kind;               ///< `nconectiontype`, as it stands
    QString connectionString; ///< `cconnectionstring`; "" unless it is a text
};

/// Nothing while there is no `oappset`.
std::optional<ConnectionSettings> connectionSettings();

/// Who saves a row: the signed-in user's code, else the workstation identity.
QString auditUser();

} // namespace kelo
