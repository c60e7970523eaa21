#include "platform/ui/desktop.h"

#include "platform/expr/session.h"
#include "platform/ui/form_set.h"
#include "platform/ui/input_router.h"
#include "platform/ui/look.h"
#include "platform/ui/main_window.h"

#include <QWindow>

namespace kelo::ui {
namespace {

bool blocks(const Form& upper, const Form& lower) {
    const FormSet* set = upper.formSet();
    return upper.windowType == Form::modal ||
           (set && set != lower.formSet() && set->windowType == Form::modal);
}

} // namespace

void FormStack::remove(Form& form) {
    std::erase(all_, &form);
}

void FormStack::shown(Form& form) {
    shown_.push_back(&form);
}

void FormStack::hidden(Form& form) {
    std::erase(shown_, &form);
    std::erase(activated_, &form);
    if (active_ != &form)
        return;
    active_ = nullptr;
    if (form.isInitialized()) {
        form.raise("LostFocus");
        form.raise("Deactivate");
    }
    if (!active_ && !activated_.empty())
        activate(*activated_.back());
}

void FormStack::activate(Form& form) {
    if (Form* blocker = blockerOf(form))
        return activate(*blocker);
    const ObjectPtr keepAlive = form.shared_from_this();
    Form* earlier = std::exchange(active_, &form);
    std::erase(activated_, &form);
    activated_.push_back(&form);
    form.widget()->activateWindow();
    // The window system answers later; the focus must be right for the code that runs next.
    QApplication::setActiveWindow(form.widget());

    if (earlier != &form) {
        if (earlier && earlier->isInitialized()) {
            const ObjectPtr keepEarlier = earlier->shared_from_this();
            earlier->raise("LostFocus");
            earlier->raise("Deactivate");
        }
        if (form.isInitialized()) {
            form.raise("Activate");
            form.raise("GotFocus");
        }
    }
    form.focus().settle();
}

Form* FormStack::blockerOf(const Form& form) const {
    for (auto upper = shown_.rbegin(); upper != shown_.rend() && *upper != &form; ++upper) {
        if (blocks(**upper, form))
            return *upper;
    }
    return nullptr;
}

Desktop::Desktop() : router_(std::make_unique<InputRouter>(*this)) {
    installLook();
    // The program ends when it says so, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(router_.get());
    session().errors.onDeferred = [this] {
        for (EventLoop* loop : loops)
            loop->finish();
    };
}

Desktop::~Desktop() {
    session().errors.onDeferred = {};
    router_.reset();
    running.clear();
    mainWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* Desktop::frontWindow() const {
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog;
    if (forms.active())
        return forms.active()->widget();
    return mainWindow && mainWindow->isVisible() ? mainWindow->widget() : nullptr;
}

void Desktop::placeInFront(QWidget& window) const {
    const QWidget* front = frontWindow();
    window.winId();
    window.windowHandle()->setTransientParent(front && front != &window ? front->windowHandle() : nullptr);
}

Desktop& desktop() {
    return session().service<Desktop>();
}

} // namespace kelo::ui
