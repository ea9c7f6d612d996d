#include <gtest/gtest.h>
#include <QtGlobal>

#include "RuntimeNoticeFilter.h"

namespace platform {
namespace {

// The notice Qt gives without XDG_RUNTIME_DIR is dropped, and nothing else:
// a real warning, even one of the same class, still reaches stderr whole.
TEST(RuntimeNoticeFilter, DropsOnlyTheMissingRuntimeDirectoryNotice) {
  const RuntimeNoticeFilter filter;
  const RuntimeNoticeFilter again;  // a second one keeps a single filter in place
  testing::internal::CaptureStderr();
  qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-test'");
  qWarning("QStandardPaths: wrong permissions on runtime directory /tmp/x, 0755 instead of 0700");
  qWarning("QFont: a warning of its own");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written,
            "QStandardPaths: wrong permissions on runtime directory /tmp/x, 0755 instead of 0700\n"
            "QFont: a warning of its own\n");
}

}  // namespace
}  // namespace platform
