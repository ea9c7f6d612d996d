// Floppies, destinations and a form built on them, all in temporary folders.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "CompressedText.h"
#include "Ddeform.h"
#include "FakeConversation.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"

namespace installer {

inline mode_t PermissionsOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

class InstallerFixture : public ::testing::Test {
 protected:
  InstallerFixture() {
    ::setenv("INSTALL_WINDOWS_DIR", windows.str().c_str(), 1);
    ::setenv("INSTALL_SYSTEM_DIR", system.str().c_str(), 1);
  }
  ~InstallerFixture() override {
    ::unsetenv("INSTALL_WINDOWS_DIR");
    ::unsetenv("INSTALL_SYSTEM_DIR");
  }

  void Ini(const std::string& text) { WriteText(floppy.path() / "INSTALL.INI", text); }
  void Put(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    const std::filesystem::path path = floppy.path() / name;
    WriteText(path, bytes);
    ::chmod(path.c_str(), mode);
  }
  // Empties the floppy folder for the next disk (its settings file stays).
  void SwapFloppy() {
    for (const auto& entry : std::filesystem::directory_iterator(floppy.path())) {
      if (entry.path().filename() != "INSTALL.INI") std::filesystem::remove_all(entry.path());
    }
  }
  TForm1& Form() {
    if (!form) {
      form = std::make_unique<TForm1>(boxes, conversation,
                                      QString::fromStdString((floppy.path() / "install").string()));
    }
    return *form;
  }
  std::vector<QString> BoxTexts() const { return boxes.ShownTexts(); }
  std::string Target(const std::string& name) const { return (target.path() / name).string(); }

  TempDir floppy, target, windows, system;
  platform::ScriptedMessageBoxes boxes;
  FakeConversation conversation;
  std::unique_ptr<TForm1> form;
};

}  // namespace installer
