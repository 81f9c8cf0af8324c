#pragma once

#include <QObject>

#include <exception>
#include <utility>

namespace platform {

class Prompts;

// The one place where a failing platform operation becomes a message box:
// the handler stops at the failing step, what it did before stands, and
// control returns to the event loop. No exception may cross Qt's dispatch.
void ReportFailure(Prompts& prompts, const std::exception& failure);

template <typename Handler>
void RunReportingFailures(Prompts& prompts, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& failure) {
        ReportFailure(prompts, failure);
    }
}

// Wraps a handler for connect(): failures are reported instead of unwinding.
template <typename Handler>
auto Guarded(Prompts& prompts, Handler handler)
{
    return [&prompts, handler = std::move(handler)] { RunReportingFailures(prompts, handler); };
}

// How a window connects its handlers, every one of them guarded:
//
//     const platform::Handlers on(this, *services_.prompts);
//     on(Button1, &QPushButton::clicked, &TMainform1::Button1Click);
//     on(PreviewButton(sound), &QPushButton::clicked, [this, sound] { Preview(sound); });
//
// The windows call connect() nowhere else, so no handler can be left unguarded.
template <typename Window>
class Handlers {
public:
    Handlers(Window* window, Prompts& prompts) : window_(window), prompts_(prompts) {}

    // A handler of the window that takes nothing.
    template <typename Sender, typename Signal>
    QMetaObject::Connection operator()(const Sender* sender, Signal signal, void (Window::*handler)()) const
    {
        return (*this)(sender, signal, [window = window_, handler] { (window->*handler)(); });
    }

    // Any other handler, called with nothing.
    template <typename Sender, typename Signal, typename Handler>
    QMetaObject::Connection operator()(const Sender* sender, Signal signal, Handler handler) const
    {
        return QObject::connect(sender, signal, window_, Guarded(prompts_, std::move(handler)));
    }

    // Replaces whatever handler of the window the signal had, so that a
    // handler assigned again runs once.
    template <typename Sender, typename Signal, typename Handler>
    QMetaObject::Connection Replace(const Sender* sender, Signal signal, Handler handler) const
    {
        QObject::disconnect(sender, signal, window_, nullptr);
        return (*this)(sender, signal, std::move(handler));
    }

private:
    Window* window_;
    Prompts& prompts_;
};

}  // namespace platform
