// The notice after a listing that changed Common File amounts: it names the
// first form that reads one of them and was listed before in the run, and
// says nothing when no such form was listed.
#include <gtest/gtest.h>

#include <string>

#include "tests/program_harness.h"

namespace qb {
namespace {

using testing::kToProcessMenu;
using testing::ProgramHarness;

// Form 1040 read from drive A with a single filer's wages; Schedule A read
// with medical bills, taxes and interest that make itemized deductions.
const char* const kForm1040Entries = "my1{Enter}{Enter}c3{S-Enter}yx9{S-Enter}yx23{S-Enter}30000{S-Enter}x{Esc}";
const char* const kScheduleAEntries =
    "mya{Enter}{Enter}c4{S-Enter}3000{S-Enter}x13{S-Enter}2000{S-Enter}x21{S-Enter}4000{S-Enter}x{Esc}";
const char* const kList1040 = "pd0wn{Enter}x";
const char* const kListSchedule = "pd0wx";

TEST(OutOfDateNotice, ScheduleAListedAfterForm1040NamesForm1040) {
  ProgramHarness h;
  h.Type(kToProcessMenu);
  h.Type(std::string(kForm1040Entries) + kList1040);
  h.Type(std::string(kScheduleAEntries) + kListSchedule);
  EXPECT_FALSE(h.Run());
  // The transcript keeps rows without their trailing blanks.
  EXPECT_TRUE(h.Saw(" FORM 1040 USES CHANGED FIGURES - LIST IT AGAIN")) << h.ScreenText();
}

TEST(OutOfDateNotice, NoNoticeBeforeTheReaderWasListedThenTheReaderIsNamed) {
  ProgramHarness first;
  first.Type(kToProcessMenu);
  first.Type(std::string("my1{Enter}{Enter}c3{S-Enter}yx{Esc}mya{Enter}{Enter}") + "c4{S-Enter}3000{S-Enter}x{Esc}" +
             kListSchedule);
  EXPECT_FALSE(first.Run());
  EXPECT_FALSE(first.Saw("USES CHANGED FIGURES")) << first.ScreenText();

  // Schedule A listed first, then Form 1040: the adjusted gross income and
  // the filing status that Schedule A reads have changed.
  ProgramHarness second;
  second.Type(kToProcessMenu);
  second.Type(std::string(kScheduleAEntries) + kListSchedule + kForm1040Entries + kList1040);
  EXPECT_FALSE(second.Run());
  EXPECT_TRUE(second.Saw(" SCHEDULE A USES CHANGED FIGURES - LIST IT AGAIN")) << second.ScreenText();
  EXPECT_FALSE(second.Saw("FORM 1040 USES")) << second.ScreenText();
}

}  // namespace
}  // namespace qb
