#pragma once

namespace widgets {

// Qt shows a plain QFrame to assistive technology as a "frame", the role of a
// top-level window; Orca then takes each panel for a window of its own that
// is not active and stays silent as the focus moves inside it. A plain frame
// inside a window is shown as a grouping ("panel") instead. Installed once
// for the process; installing it again changes nothing.
void ShowFramesAsPanels();

}  // namespace widgets
