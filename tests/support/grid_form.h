#pragma once

#include "platform/ui/controls/buttons.h"
#include "platform/ui/grid/grid.h"
#include "tests/support/screen_driver.h"

namespace kelo::test {

/// Shows a new form with a grid of the class on the alias and a button after it, for the focus to leave to.
template <std::derived_from<Grid> T>
T& showGridOn(std::shared_ptr<Form>& form, ScreenDriver& user, const QString& alias) {
    form = create<Form>();
    form->Move(0, 0, 480, 320);
    T& grid = form->add<T>("grid");
    grid.Move(0, 0, 460, 250);
    grid.setRecordSource(alias);
    form->add<CommandButton>("next").Move(0, 260);
    form->Show();
    user.settle();
    return grid;
}

} // namespace kelo::test
