/*
 * Writes a 16-bit mono PCM WAV file holding a sine tone of amplitude 8000: a RIFF header, a "fmt "
 * chunk and a "data" chunk, all little-endian; false when the file cannot be opened or a write
 * fails.
 */
#include "tests/support/wav.h"

#include <QDataStream>
#include <QFile>

#include <cmath>
#include <numbers>

bool WriteToneWav(const QString& path, int milliseconds, int frequencyHz, int sampleRate)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Frames are whole samples, truncated: at 8000 Hz, 200 ms gives 1600 frames and 3200 data
    // bytes.
    const quint32 frames = static_cast<quint32>(sampleRate) * milliseconds / 1000;
    const quint32 dataBytes = frames * 2;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequencyHz * i / sampleRate;
        out << qint16(std::lround(8000.0 * std::sin(phase)));
    }
    // The stream's status also turns bad when a write to the file failed.
    return out.status() == QDataStream::Ok;
}
