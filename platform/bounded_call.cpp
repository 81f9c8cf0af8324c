#include "platform/bounded_call.h"

#include <future>
#include <system_error>
#include <thread>

namespace platform {

bool FinishesWithin(std::chrono::milliseconds bound, std::function<void()> work)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    try {
        std::thread([work = std::move(work), done = std::move(done)]() mutable {
            try {
                work();
            } catch (...) {
                // what the work had recorded before stands; nothing may leave the thread
            }
            done.set_value();
        }).detach();
    } catch (const std::system_error&) {
        return false;  // no thread to be had: nothing was looked at
    }
    return finished.wait_for(bound) == std::future_status::ready;
}

}  // namespace platform
