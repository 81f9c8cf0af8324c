/*
 * Builds WAV files byte by byte from a WavShape, whose fields may contradict each other or the
 * samples, so that damaged headers can be made on purpose; WriteBytes then stores them.
 */
#include "tests/support/wav_bytes.h"

#include <QFile>

#include <cmath>
#include <numbers>

namespace {
// Low byte first: 0x1234 with 2 bytes appends 0x34, then 0x12.
void PutLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}
}  // namespace

QByteArray WavBytes(const WavShape& shape)
{
    // A depth that is not a multiple of 8 is truncated: 12 bits writes 1 byte a sample.
    const int bytesPerSample = shape.bitsPerSample / 8;
    const qint64 frames = qint64(shape.sampleRate) * shape.milliseconds / 1000;
    QByteArray samples;
    for (qint64 frame = 0; frame < frames; ++frame) {
        const double phase = 2.0 * std::numbers::pi * 440.0 * double(frame) / shape.sampleRate;
        // A negative sample is sign-extended before the cast, so its low bytes are its two's
        // complement at any width.
        const auto value = quint32(qint32(std::lround(3000.0 * std::sin(phase))));
        for (int channel = 0; channel < shape.channels; ++channel)
            PutLittleEndian(samples, value, bytesPerSample);
    }
    // Only the header's sizes take the claimed count; the real samples are appended whatever it
    // says.
    const quint32 dataBytes = shape.claimedDataBytes.value_or(quint32(samples.size()));

    QByteArray wav("RIFF");
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, shape.formatTag, 2);
    PutLittleEndian(wav, shape.channels, 2);
    PutLittleEndian(wav, shape.sampleRate, 4);
    PutLittleEndian(wav, shape.sampleRate * shape.channels * quint32(bytesPerSample), 4);
    PutLittleEndian(wav, quint32(shape.channels * bytesPerSample), 2);
    PutLittleEndian(wav, shape.bitsPerSample, 2);
    wav += "data";
    PutLittleEndian(wav, dataBytes, 4);
    return wav + samples;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
