#include "procs/kelofunc/form_picture.h"

#include "platform/core/paths.h"
#include "platform/expr/registration.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace kelo {

bool SaveFormPicture(Object* form, const QString& file) {
    const auto* control = dynamic_cast<Control*>(form);
    if (!control)
        throw Error(errors::notAnObject, "Potrebna je forma.");
    QWidget* window = control->widget()->window();
    // Whatever is waiting to be laid out or painted goes first, so that the picture shows the rows.
    QApplication::processEvents();
    return window->grab().save(nativePath(file), "PNG");
}

KELO_PROCEDURE(SaveFormPicture);

} // namespace kelo
