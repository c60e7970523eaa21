/*
 * Sets up a program's session in one pass: settings and hot keys, then the procedure libraries,
 * the error handler, the public variables and the help file. A program must call setVersionBlock
 * before it, because the texts are taken over here.
 */
#include "procs/make_set.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/host/shell.h"
#include "platform/script/script.h"
#include "platform/ui/keyboard.h"
#include "procs/kelofunc/error_handler.h"
#include "procs/kelofunc/user_folder.h"
#include "procs/kelofunc/version_block.h"

namespace kelo {
namespace {

// Settings not named here, helpFile and searchPath among them, keep what the program gave them,
// and SET_HELP_FILE relies on these two later.
void applySettings(Settings& settings) {
    settings.dateOrder = DateOrder::DayMonthYear;
    settings.dateMark = u'.';
    settings.century = true;
    settings.point = u',';
    settings.separator = u'.';
    settings.decimals = 2;
    settings.nullDisplay = "";
    settings.exact = false;
    settings.memoWidth = 253;
    settings.hideDeleted = true;
    settings.exclusive = false;
    settings.autoIncrementError = false;
    settings.lockRetrySeconds = 20;
    settings.engineLevel = 70;
    settings.confirm = true;
}

void declarePublics(Variables& variables) {
    // This array is built now from the stored block, so a later setVersionBlock does not change
    // it.
    variables.declarePublic("aaplikacija") = versionBlockTexts();
    variables.declarePublic("nsqllog") = 0;

    // The rest is read only by the suite's programs.
    variables.declarePublic("_5ce0a2b4") = "5ce0a2b4-3f71-4e96-8a0d-2b6c9e13f574";
    variables.declarePublic("nsqltlog");
    for (const char* name : {"global_crwherex", "global_crhavingx", "global_crorderbyx", "global_crkodx",
                             "global_ciwherex", "global_cihavingx", "global_cakontox"})
        variables.declarePublic(name) = "";
}

} // namespace

void make_set() {
    applySettings(settings());
    setHotKey(Key::named(u"Ctrl+K"), startCalculator);
    setHotKey(Key::named(u"Ctrl+L"), [] { callProcedure("SqlLog"); });
    // ADDITIVE keeps the libraries that the program has already set; without it these two would
    // replace them.
    execCommand("SET PROCEDURE TO kelofunc, q5PublicFunc ADDITIVE");
    installErrorHandler();
    declarePublics(variables());
    SET_HELP_FILE();
}

KELO_PROCEDURE(make_set);

} // namespace kelo
