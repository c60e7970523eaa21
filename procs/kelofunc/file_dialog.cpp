#include "procs/kelofunc/file_dialog.h"

#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/ui/event_loop.h"

#include <QDir>
#include <QFileDialog>

namespace kelo {
namespace {

constexpr qsizetype longestFileName = 1023;
constexpr qsizetype longestFolder = 259;

ArrayPtr filterRow(const QString& description, const QString& pattern) {
    const ArrayPtr list = Array::make(1, 2);
    list->at(1, 1) = description;
    list->at(1, 2) = pattern;
    return list;
}

/// Qt's form of a filter: the patterns in brackets after the text, which the dialog does not show again.
QString qtFilter(const QString& description, const QString& pattern) {
    QStringList patterns = pattern.split(u';', Qt::SkipEmptyParts);
    for (QString& each : patterns)
        each =
            each.trimmed() == "*.*" ? "*" : each.trimmed(); // a listing's "*.*" takes names without a point
    return description + " (" + patterns.join(u' ') + ")";
}

/// Counted from 1. The dialog names a filter as it shows it, without the patterns that it hides.
int filterNumber(const QStringList& filters, const QString& shown) {
    for (int at = 0; at < filters.size(); ++at) {
        if (filters[at] == shown || filters[at].left(filters[at].lastIndexOf(" (")) == shown)
            return at + 1;
    }
    return 0;
}

QString windowsSpelling(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

CommonGetFileDialog::CommonGetFileDialog()
    : afilterlist(filterRow("All Files (*.*)", "*.*")), afilenames(Array::make(1)) {}

int CommonGetFileDialog::Query(bool save) {
    QFileDialog dialog(nullptr, ctitlebartext);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                      QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save                ? QFileDialog::AnyFile
                       : lallowmultiselect ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
    QStringList filters;
    for (int row = 1; row <= afilterlist->rows(); ++row)
        filters << qtFilter(afilterlist->at(row, 1).textOrEmpty(), afilterlist->at(row, 2).textOrEmpty());
    dialog.setNameFilters(filters);
    if (nfilterindex >= 1 && nfilterindex <= filters.size())
        dialog.selectNameFilter(filters[nfilterindex - 1]);
    const QString folder = cinitialdirectory.left(longestFolder);
    dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : nativePath(folder));
    if (!cfilename.isEmpty())
        dialog.selectFile(nativePath(cfilename.left(longestFileName)));
    if (!cdefaultextension.isEmpty())
        dialog.setDefaultSuffix(cdefaultextension);

    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return 0;
    const QStringList chosen = dialog.selectedFiles();
    afilenames = Array::make(static_cast<int>(chosen.size()));
    for (int at = 0; at < chosen.size(); ++at)
        afilenames->at(at + 1) = windowsSpelling(chosen[at]);
    nfilecount = static_cast<int>(chosen.size());
    cfilepath = windowsSpelling(QFileInfo(chosen.first()).absolutePath());
    // The first name that the system's dialog returns: the folder, when it returns several.
    cfilename = chosen.size() > 1 ? cfilepath : windowsSpelling(chosen.first());
    cfiletitle = QFileInfo(chosen.first()).fileName();
    nfilterindex = filterNumber(filters, dialog.selectedNameFilter());
    return 1;
}

void CommonGetFileDialog::ClearFilters(bool complete) {
    afilterlist = complete ? filterRow({}, {}) : filterRow("All files (*.*)", "*.*");
}

void CommonGetFileDialog::AddFilter(const QString& description, const QString& pattern) {
    const int row = afilterlist->rows() + 1;
    afilterlist->resize(row, 2);
    afilterlist->at(row, 1) = description;
    afilterlist->at(row, 2) = pattern;
    nfilterindex = row;
}

QString mgetfile(const QString& filters, const Value&, const Value&, const Value&, const QString& title,
                 bool multiSelect) {
    CommonGetFileDialog dialog;
    int given = 0;
    for (const QString& line : filters.split("\r\n", Qt::SkipEmptyParts)) {
        dialog.AddFilter(line.section(u'~', 0, 0), line.section(u'~', 1));
        ++given;
    }
    dialog.nfilterindex = given > 0 ? 2 : 1;
    dialog.cfilename.clear();
    dialog.cinitialdirectory = QDir::currentPath();
    dialog.ctitlebartext = title;
    dialog.cdefaultextension.clear();
    dialog.lallowmultiselect = multiSelect;
    if (dialog.GetOpenFileName() == 0)
        return "\r\n";
    QString names;
    for (int at = 1; at <= dialog.nfilecount; ++at)
        names += dialog.afilenames->at(at).textOrEmpty() + "\r\n";
    return names;
}

KELO_CLASS(CommonGetFileDialog);
KELO_PROCEDURE(mgetfile);

} // namespace kelo
