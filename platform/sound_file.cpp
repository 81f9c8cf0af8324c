#include "platform/sound_file.h"

#include "os/descriptor.h"
#include "os/failure.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Beyond 7.1 there is no standard speaker layout to hand to the sound server.
constexpr int MostChannels = 8;
// The rates the sound server accepts. A header outside them is damaged: a
// claimed 1 Hz would make a few hundred samples last for minutes.
constexpr int LowestSampleRate = 1000;
constexpr int HighestSampleRate = 384000;

// Why a sound cannot be played, in the words the user reads.
enum class Fault { Missing, Folder, NotAFile, NotAllowed, Unreadable, NotASound, Empty, TooManyChannels, SampleRate };

QString Reason(Fault fault, int sampleRate)
{
    switch (fault) {
    case Fault::Missing: return QStringLiteral("filen finns inte");
    case Fault::Folder: return QStringLiteral("det är en mapp, inte en fil");
    case Fault::NotAFile: return QStringLiteral("det är ingen vanlig fil");
    case Fault::NotAllowed: return QStringLiteral("filen får inte läsas");
    case Fault::Unreadable: return QStringLiteral("filen kan inte läsas");
    case Fault::NotASound: return QStringLiteral("filen är inte en ljudfil som kan spelas");
    case Fault::Empty: return QStringLiteral("filen innehåller inget ljud");
    case Fault::TooManyChannels: return QStringLiteral("ljudet har fler än %1 kanaler").arg(MostChannels);
    case Fault::SampleRate:
        return QStringLiteral("samplingsfrekvensen %1 Hz ligger utanför %2–%3 Hz")
            .arg(sampleRate)
            .arg(LowestSampleRate)
            .arg(HighestSampleRate);
    }
    return {};
}

[[noreturn]] void Fail(const QString& name, Fault fault, int sampleRate = 0)
{
    throw os::Failure(QStringLiteral("Ljudet %1 kan inte spelas: %2.").arg(name, Reason(fault, sampleRate)));
}

Fault FaultOfOpen(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return Fault::Missing;
    case EACCES:
    case EPERM: return Fault::NotAllowed;
    default: return Fault::Unreadable;
    }
}

// libsndfile reads the file through these, on the program's own descriptor:
// handed a descriptor, it would close it when a header is refused, and the
// program's own close would then hit whatever another thread opened under
// the same number meanwhile.
namespace virtual_file {

SoundFile::Cursor& Of(void* cursor)
{
    return *static_cast<SoundFile::Cursor*>(cursor);
}

sf_count_t Length(void* cursor)
{
    struct stat status = {};
    return ::fstat(Of(cursor).descriptor, &status) == 0 ? sf_count_t(status.st_size) : -1;
}

sf_count_t Seek(sf_count_t offset, int whence, void* cursor)
{
    sf_count_t base = 0;
    switch (whence) {
    case SEEK_SET: break;
    case SEEK_CUR: base = Of(cursor).offset; break;
    case SEEK_END: base = Length(cursor); break;
    default: return -1;
    }
    if (base < 0 || offset < -base)
        return -1;
    return Of(cursor).offset = base + offset;
}

sf_count_t Read(void* to, sf_count_t bytes, void* cursor)
{
    SoundFile::Cursor& at = Of(cursor);
    sf_count_t total = 0;
    while (total < bytes) {
        const ssize_t got =
            ::pread(at.descriptor, static_cast<char*>(to) + total, std::size_t(bytes - total), off_t(at.offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        at.offset += got;
        total += got;
    }
    return total;
}

sf_count_t Write(const void*, sf_count_t, void*)
{
    return 0;  // opened for reading only
}

sf_count_t Tell(void* cursor)
{
    return Of(cursor).offset;
}

SF_VIRTUAL_IO Calls{&Length, &Seek, &Read, &Write, &Tell};

}  // namespace virtual_file

}  // namespace

std::shared_ptr<SoundFile> SoundFile::Open(const QString& path, const QString& name)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    os::Descriptor descriptor(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!descriptor.IsOpen())
        Fail(name, FaultOfOpen(errno));
    struct stat status = {};
    if (::fstat(descriptor.get(), &status) != 0)
        Fail(name, Fault::Unreadable);
    if (S_ISDIR(status.st_mode))
        Fail(name, Fault::Folder);
    // A device or FIFO could block on every read, or never end.
    if (!S_ISREG(status.st_mode))
        Fail(name, Fault::NotAFile);

    std::shared_ptr<SoundFile> sound(new SoundFile(std::move(descriptor), name.toStdString()));
    SF_INFO info{};
    sound->file_ = sf_open_virtual(&virtual_file::Calls, SFM_READ, &info, &sound->cursor_);
    if (sound->file_ == nullptr)
        Fail(name, sf_error(nullptr) == SF_ERR_SYSTEM ? Fault::Unreadable : Fault::NotASound);

    if (info.channels > MostChannels)
        Fail(name, Fault::TooManyChannels);
    if (info.channels < 1)
        Fail(name, Fault::NotASound);
    if (info.samplerate < LowestSampleRate || info.samplerate > HighestSampleRate)
        Fail(name, Fault::SampleRate, info.samplerate);
    // A header that claims more samples than the file holds has been cut to
    // what is there; a file with none left has nothing to play.
    if (info.frames <= 0)
        Fail(name, Fault::Empty);
    sound->channels_ = info.channels;
    sound->sampleRate_ = info.samplerate;
    sound->length_ = std::chrono::milliseconds(info.frames / info.samplerate * 1000 +
                                               info.frames % info.samplerate * 1000 / info.samplerate);
    return sound;
}

SoundFile::SoundFile(os::Descriptor descriptor, std::string name)
    : descriptor_(std::move(descriptor)), cursor_{descriptor_.get(), 0}, name_(std::move(name))
{
}

// libsndfile closes only its own state; the descriptor closes after it, once.
SoundFile::~SoundFile()
{
    if (file_ != nullptr)
        sf_close(file_);
}

bool SoundFile::Rewind()
{
    if (position_ == 0)
        return true;
    if (sf_seek(file_, 0, SEEK_SET) != 0)
        return false;
    position_ = 0;
    return true;
}

std::size_t SoundFile::Read(float* samples, std::size_t frames)
{
    const sf_count_t got = sf_readf_float(file_, samples, sf_count_t(std::min<std::size_t>(frames, INT_MAX)));
    if (got <= 0)
        return 0;
    position_ += got;
    return std::size_t(got);
}

}  // namespace platform
