#pragma once

#include "platform/ui/controls/button_groups.h"
#include "platform/ui/controls/container.h"
#include "platform/ui/controls/graphics.h"
#include "platform/ui/form.h"

// The older alert box.

namespace kelo {

/// Returns the number of the button that was pressed, or 0 when the box was left without one.
/// The message's last mark chooses the icon. Without prompts there is one button, "O.K.".
int DIALOG1(const QString& message, const std::optional<QString>& caption = {},
            const QStringList& prompts = {}, int defaultButton = 1);

/// Pads the prompts, which ";" separates, and gives each an access key of its own, from the last one back.
QString InsHot(const QString& prompts);

namespace kelofunc {

/// The alert's buttons.
class gurdugmad : public CommandGroup {
    Q_OBJECT

public:
    gurdugmad();
    void Click() override;
};

/// The lines of the message, as the labels box1, box2 and so on.
class msg : public Container {
    Q_OBJECT

public:
    msg();
    Q_INVOKABLE bool Init(int lineCount);
};

class slika : public Image {
    Q_OBJECT

public:
    slika();
};

class ALERT : public Form {
    Q_OBJECT

public:
    ALERT();

    gurdugmad& odugmad;
    /// 0 until a button is pressed.
    int answer = 0;

    void KeyPress(int code, int state) override;
    bool QueryUnload() override;
    /// Without the text cursor.
    void Show(int style = 0) override;
};

} // namespace kelofunc
} // namespace kelo
