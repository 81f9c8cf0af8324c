#pragma once

#include <QString>

// Writes a valid 16-bit mono PCM WAV file holding a tone of the given length.
bool WriteToneWav(const QString& path, int milliseconds, int frequencyHz = 440, int sampleRate = 8000);
