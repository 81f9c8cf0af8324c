#pragma once

#include <QString>

#include <exception>
#include <stdexcept>
#include <utility>

namespace platform {

class Prompts;

// A platform operation that could not be done (a sound that will not open,
// a file that cannot be read or written). Its text is shown to the user as is.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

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

}  // namespace platform
