#include "procs/kelofunc/downloads.h"

#include "platform/core/files.h"
#include "platform/expr/registration.h"
#include "platform/host/add_on.h"
#include "platform/host/shell.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/hosts.h"

#include <QScopeGuard>

namespace kelo {
namespace {

/// Empty when it cannot be created.
ObjectPtr createAddOn() {
    ObjectPtr object = createObject(AddOn::registeredName);
    if (auto* addOn = qobject_cast<AddOn*>(object.get()))
        addOn->options.whileWaiting = repaintWindows;
    return object;
}

Object& usable(const ObjectPtr& addOn) {
    if (!addOn)
        throw Error(errors::notAnObject, "Dodatak Helix nije instaliran.");
    return *addOn;
}

int copyThroughAddOn(const char* method, const QString& notice, const QString& source,
                     const QString& target) {
    const ObjectPtr addOn = createAddOn();
    showWait(notice + source + "->" + target + " ...");
    const auto clear = qScopeGuard(clearWait);
    return usable(addOn).call(method, source, target, true).toInt();
}

} // namespace

int chkHelix() {
    if (createAddOn())
        return 1;
    const QString offer = "\tNa vašem računalu nije instaliran NET Framework 2.0 ili viša verzija\r"
                          "\tte ZEB Helix lib a koji su potrebni za normalno funkcioniranje ove\r"
                          "\taplikacije .\r"
                          "\tAko želite odmah instalirati potrebne dodatke kliknite na tipku \"Ok\"\r"
                          "\tŽelite li odmah instalirati potrebne dodatke ?";
    const BoxOptions options{.title = "Poruka", .icon = BoxIcon::Stop, .buttons = BoxButtons::OkCancel};
    if (messageBox(offer, options) != BoxAnswer::Ok)
        return -1;
    // The installer is code that nothing of ours checks, so at least its channel is a trusted one.
    openAddress(QString("https://%1/upgrade/HelixSetup.msi").arg(hosts::installer));
    return 0;
}

Value NewMY() {
    return chkHelix() == 0 ? Value(0) : Value(createAddOn());
}

int downloadFile(const QString& address, const QString& file) {
    const ObjectPtr addOn = createAddOn();
    removeFile(file);
    const QString notice = "Download datoteke sa " + address + " -> " + file;
    showWait(notice);
    const auto clear = qScopeGuard(clearWait);
    const int result = usable(addOn).call("DownloadFile", address, file).toInt();
    if (result != 0)
        waitMessage("GREŠKA download :" + QString::number(result) + notice +
                    " download nije moguće izvršiti ! ");
    return result;
}

int CopyFile(const QString& source, const QString& target) {
    return copyThroughAddOn("CopyFile", "Kopiranje datoteka ", source, target);
}

int CopyDirectory(const QString& source, const QString& target) {
    return copyThroughAddOn("CopyDirectory", "Kopiranje foldera  ", source, target);
}

KELO_PROCEDURE(chkHelix);
KELO_PROCEDURE(NewMY);
/// Downloads a file through the add-on, and returns 0 or its error code.
KELO_PROCEDURE(downloadFile);
/// Copies a file through the add-on, and returns 0 or its error code.
KELO_PROCEDURE(CopyFile);
/// Copies a folder through the add-on, and returns 0 or its error code.
KELO_PROCEDURE(CopyDirectory);

} // namespace kelo
