#pragma once

namespace platform {

// Ends the process with exitCode once the application object and the windows
// are gone, without running the libraries' exit-time destructors.
//
// Qt Multimedia (6.4) closes its PulseAudio connection in one of those
// destructors while the connection's own thread keeps running; a message
// from the sound server arriving at that moment aborts the process. By this
// point the program has nothing left to do: lists are written when the
// teacher saves them, and the system closes files and connections itself.
// Buffered output is flushed, and in a sanitizer build the leak check that
// would have run at exit runs here.
[[noreturn]] void EndProcess(int exitCode);

}  // namespace platform
