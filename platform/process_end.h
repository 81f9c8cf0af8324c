#pragma once

namespace platform {

// Ends the process with exitCode once the application object and the windows
// are gone, without running the libraries' exit-time destructors.
//
// By this point the program has nothing left to do: lists are written when
// the teacher saves them, the sound players have stopped their threads with
// the windows, and the system closes files and connections itself. A
// library's own teardown can then only fail the end of a run whose work is
// done (Qt Multimedia's, which this program once played its sounds with, did
// just that). Buffered output is flushed, and in a sanitizer build the leak
// check that would have run at exit runs here.
[[noreturn]] void EndProcess(int exitCode);

}  // namespace platform
