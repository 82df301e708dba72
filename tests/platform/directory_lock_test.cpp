#include "platform/directory_lock.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace velk {
namespace {

namespace fs = std::filesystem;

TEST(DirectoryLock, OneHolderAtATimeUntilItLetsGo) {
  const fs::path dir = fs::temp_directory_path() / ("velk-lock-" + std::to_string(::getpid()));
  fs::create_directories(dir / "other");
  {
    auto first = std::make_unique<DirectoryLock>(dir);
    EXPECT_EQ(first->Outcome(), LockOutcome::Held);
    // Another open of the directory, as a second copy makes, finds it
    // taken; a directory of its own is free.
    EXPECT_EQ(DirectoryLock(dir).Outcome(), LockOutcome::HeldByOther);
    EXPECT_EQ(DirectoryLock(dir / "other").Outcome(), LockOutcome::Held);
    first.reset();
    EXPECT_EQ(DirectoryLock(dir).Outcome(), LockOutcome::Held);
  }
  EXPECT_EQ(DirectoryLock(dir / "missing").Outcome(), LockOutcome::NotAvailable);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velk
