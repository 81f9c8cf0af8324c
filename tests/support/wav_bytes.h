#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The fields of a WAV file's header that damaged or unusual files get wrong,
// and the quiet tone stored after it.
struct WavShape {
    quint16 formatTag = 1;  // 1 is plain PCM
    quint16 channels = 1;
    quint32 sampleRate = 8000;
    quint16 bitsPerSample = 16;
    int milliseconds = 200;
    // What the header says follows; the truth when not given.
    std::optional<quint32> claimedDataBytes = std::nullopt;
};

// A canonical 44-byte RIFF/WAVE header followed by the sample bytes.
QByteArray WavBytes(const WavShape& shape = {});

// Writes the bytes as the whole file; false when that fails.
bool WriteBytes(const QString& path, const QByteArray& bytes);
