#pragma once

#include "platform/file_chooser.h"

namespace platform {

// The toolkit's own file dialogs. Saving replaces an existing file without a
// question, and opening accepts any name: a missing file is reported when it
// is read.
class QtFileChooser final : public FileChooser {
public:
    std::optional<QString> ChooseSavePath(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> ChooseOpenPath(QWidget* parent, const FileDialogRequest& request) override;
};

}  // namespace platform
