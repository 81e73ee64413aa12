// Checks that the test binary builds and runs.
#include <gtest/gtest.h>

#include "platform/screen.h"

TEST(Screen, WritesAndScrolls) {
  qb::Screen s;
  s.Write("abc");
  EXPECT_EQ(s.RowTrimmed(1), "abc");
}
