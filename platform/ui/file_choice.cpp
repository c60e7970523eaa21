#include "platform/ui/file_choice.h"

#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/ui/event_loop.h"

#include <QFileDialog>

namespace kelo {
namespace {

/// A filter per type, each finding its files whatever the case of their extension.
QStringList filtersOf(const QStringList& types) {
    QStringList filters;
    for (const QString& type : types) {
        const QString extension = type.trimmed();
        if (!extension.isEmpty())
            filters << QString("%1 (*.%2 *.%3)")
                           .arg(extension.toUpper(), extension.toUpper(), extension.toLower());
    }
    return filters;
}

QString extensionOfFilter(const QString& filter) {
    return filter.section(u' ', 0, 0);
}

void prepare(QFileDialog& dialog, const QStringList& types) {
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    const QStringList filters = filtersOf(types);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
}

QString chosen(QFileDialog& dialog) {
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

QStringList typeList(const QString& types) {
    return types.split(u';', Qt::SkipEmptyParts);
}

} // namespace

QString chooseFileToSave(const QString& prompt, const QString& suggested, const QStringList& types) {
    QFileDialog dialog(nullptr, prompt);
    prepare(dialog, types);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::FileName, prompt);
    const auto suffixOf = [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(extensionOfFilter(filter));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, suffixOf);
    suffixOf(dialog.selectedNameFilter());
    const QString proposed = nativePath(suggested.trimmed());
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    return chosen(dialog);
}

QString chooseFileToOpen(const QStringList& types, const QString& nameCaption, const QString& buttonCaption,
                         const QString& title) {
    QFileDialog dialog(nullptr, title);
    prepare(dialog, types);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(QDir::currentPath());
    if (!nameCaption.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, nameCaption);
    if (!buttonCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, buttonCaption);
    return chosen(dialog);
}

/// Asks where to save a file and returns its path, or "".
KELO_BUILT_IN("PUTFILE", [](const std::optional<QString>& prompt, const std::optional<QString>& name,
                            const std::optional<QString>& types) {
    return chooseFileToSave(prompt.value_or(""), name.value_or(""), typeList(types.value_or("")));
});
/// Asks for a file to open and returns its path, or "".
KELO_BUILT_IN("GETFILE", [](const std::optional<QString>& types, const std::optional<QString>& nameCaption,
                            const std::optional<QString>& buttonCaption, const std::optional<Value>&,
                            const std::optional<QString>& title) {
    return chooseFileToOpen(typeList(types.value_or("")), nameCaption.value_or(""),
                            buttonCaption.value_or(""), title.value_or(""));
});

} // namespace kelo
