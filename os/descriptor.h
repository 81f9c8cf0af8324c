#pragma once

#include <utility>

#include <unistd.h>

namespace os {

// An open file, closed with the object unless it was handed on.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(Descriptor&& other) noexcept : descriptor_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        Descriptor old(std::exchange(descriptor_, other.release()));
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }

    // Hands the file on to a new owner.
    int release() { return std::exchange(descriptor_, -1); }

    // Closes now, so that a failure of the last write is seen.
    bool Close() { return ::close(release()) == 0; }

private:
    int descriptor_;
};

}  // namespace os
