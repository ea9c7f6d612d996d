// Qt tells stderr when XDG_RUNTIME_DIR is unset (a root session, `ssh -X`,
// `su`) and makes a folder of its own; nothing of ours uses that folder, so
// the notice would only tell a user of something that is not wrong. Every
// other message of Qt's goes on as before.
#pragma once

namespace platform {

// Installed for the life of the process by constructing one, before Qt
// starts: the notice comes while QApplication connects to the display.
class RuntimeNoticeFilter {
 public:
  RuntimeNoticeFilter();
};

}  // namespace platform
