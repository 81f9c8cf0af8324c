#pragma once

#include "os/descriptor.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct sf_private_tag;

namespace platform {

// One sound file, open for reading in blocks while it plays.
//
// Opening never blocks and reads only the file's header: anything that is not
// a regular file (a FIFO, a device, a socket, a folder) is refused before a
// byte is read. A file that cannot be played fails with an os::Failure whose
// text names the file and says why, in the program's language.
//
// The header's facts are fixed once open and may be read from any thread;
// Rewind and Read belong to one thread at a time.
class SoundFile {
public:
    // `name` is how the user knows the file (as chosen, without a folder).
    static std::shared_ptr<SoundFile> Open(const QString& path, const QString& name);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    const std::string& Name() const { return name_; }  // UTF-8
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::chrono::milliseconds Length() const { return length_; }

    // Back to the first frame; false when the file cannot seek there.
    bool Rewind();
    // Reads up to `frames` frames of interleaved float samples in [-1, 1]
    // into `samples`; returns how many were read, 0 at the end or on a read error.
    std::size_t Read(float* samples, std::size_t frames);

    // Where libsndfile reads next; its reads go through the program's own calls.
    struct Cursor {
        int descriptor;
        std::int64_t offset;
    };

private:
    SoundFile(os::Descriptor descriptor, std::string name);

    os::Descriptor descriptor_;
    Cursor cursor_;
    sf_private_tag* file_ = nullptr;
    std::string name_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::chrono::milliseconds length_{0};
    std::int64_t position_ = 0;
};

}  // namespace platform
