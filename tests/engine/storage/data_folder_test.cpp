/*
 * Checks how ResolveDataFolder picks the data folder: the command line first, then three
 * environment variables in order, with the chosen folder created if need be. The fixture clears
 * the variables before each test and restores them afterwards, so a test sees only what it sets
 * itself. Failures must arrive as a runtime_error whose one-line message names the folder.
 */
#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

#include "tests/engine/storage/temp_folder.h"

namespace valdrek {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// saved_ is filled in this order and read back by the same index, so both loops have to walk this
// one array.
constexpr const char* kVariables[] = {"VALDREK_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Saves the variables the data folder reads and puts them back afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() {
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      // The value is copied into a string before unsetenv, since the pointer from getenv may not
      // outlive a change to the environment. nullopt keeps "was not set" apart from "was set to
      // nothing", so the destructor can restore either.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~DataFolderTest() override {
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

  TempFolder folder_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(DataFolderTest, FileNames) {
  EXPECT_STREQ(kSaveFileName, "save.db");
  EXPECT_STREQ(kPreferencesFileName, "prefs.db");
}

TEST_F(DataFolderTest, SourcesAreTakenInOrderAndTheFolderIsCreated) {
  // Relative parts below the temp folder; nullptr leaves that source unset, "" sets it empty.
  struct Case {
    const char* cli;
    const char* own;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The command line and VALDREK_DATA_DIR name the folder itself, while the other two name a
  // parent below which "valdrek" is added. The row with two empty strings shows that an empty
  // variable counts as unset and the search moves on.
  const Case cases[] = {
      {"cli", "own", "xdg", "home", "cli"},
      {nullptr, "own", "xdg", "home", "own"},
      {nullptr, nullptr, "xdg", "home", "xdg/valdrek"},
      {nullptr, nullptr, nullptr, "home", "home/.local/share/valdrek"},
      {nullptr, "", "", "home", "home/.local/share/valdrek"},
      {"deep/er/cli", nullptr, nullptr, nullptr, "deep/er/cli"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Each case has its own base folder, so a directory made by an earlier case can't satisfy
    // is_directory for a later one.
    const std::filesystem::path base = folder_.path() / std::to_string(i);
    auto set = [&](const char* name, const char* part) {
      if (part == nullptr) {
        unsetenv(name);
      } else {
        setenv(name, *part ? (base / part).c_str() : "", 1);
      }
    };
    set("VALDREK_DATA_DIR", c.own);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    std::optional<std::filesystem::path> cli;
    if (c.cli) cli = base / c.cli;

    const std::filesystem::path got = ResolveDataFolder(cli);
    EXPECT_EQ(got, base / c.expected) << i;
    EXPECT_TRUE(std::filesystem::is_directory(got)) << i;
    EXPECT_EQ(ResolveDataFolder(cli), got) << i << ": an existing folder is fine";
  }
}

// A relative value would depend on the directory the game was started from, so the search passes
// over it to HOME.
TEST_F(DataFolderTest, RelativeXdgDataHomeIsIgnored) {
  setenv("XDG_DATA_HOME", "relative/place", 1);
  setenv("HOME", folder_.path().c_str(), 1);
  EXPECT_EQ(ResolveDataFolder(std::nullopt), folder_.path() / ".local/share/valdrek");
}

TEST_F(DataFolderTest, FolderThatCannotBeMadeThrowsOneLineNamingIt) {
  // A regular file can't have a folder below it, so creating file/valdrek must fail. The second
  // half asks for the file itself, which exists but isn't a directory.
  WriteBytes(folder_.path() / "file", "x");
  const std::filesystem::path bad = folder_.path() / "file" / "valdrek";
  try {
    ResolveDataFolder(bad);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("data folder " + bad.string()), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }

  const std::filesystem::path file = folder_.path() / "file";
  try {
    ResolveDataFolder(file);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("data folder " + file.string()), std::string::npos)
        << e.what();
  }
}

// An empty path given as the command line choice counts as no choice, the same as nullopt. The
// fixture has already unset the variables, so nothing is left to fall back on.
TEST_F(DataFolderTest, NoSourceAtAllThrows) {
  EXPECT_THROW(ResolveDataFolder(std::nullopt), std::runtime_error);
  EXPECT_THROW(ResolveDataFolder(std::filesystem::path()), std::runtime_error);
}

}  // namespace
}  // namespace valdrek
