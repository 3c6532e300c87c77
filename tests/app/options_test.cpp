#include "app/options.h"

#include <gtest/gtest.h>

namespace valdrek {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  std::string error;
  auto o = ParseOptions({"--headless", "--frames", "120", "--scene", "game", "--data-dir", "/tmp/x",
                         "--content", "/c", "--seed", "7"},
                        error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_FALSE(o->seconds);
  EXPECT_EQ(o->scene, "game");
  EXPECT_EQ(o->data_dir, std::filesystem::path("/tmp/x"));
  EXPECT_EQ(o->content_dir, std::filesystem::path("/c"));
  EXPECT_EQ(o->seed, 7u);
}

TEST(OptionsTest, SecondsTakeFractions) {
  std::string error;
  auto o = ParseOptions({"--headless", "--seconds", "2.5"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
}

TEST(OptionsTest, BadArgumentsAreRefusedWithAReason) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number, not 'ten'"},
      {{"--frames", "-3"}, "--frames needs a whole number, not '-3'"},
      {{"--seconds", "1x"}, "--seconds needs a number of seconds, not '1x'"},
      {{"--seconds", "1", "--frames", "2"}, "--seconds and --frames exclude each other"},
      {{"--seed", "-1"}, "--seed needs a whole number, not '-1'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error)) << c.says;
    EXPECT_EQ(error, c.says);
  }
}

}  // namespace
}  // namespace valdrek
