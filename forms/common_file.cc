// Entry and listing of the taxpayer's Common File.
#include "forms/common_file.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "calc/cross_form.h"
#include "console/line_editor.h"
#include "core/fixed_text.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "editor/listing.h"
#include "output/output_settings.h"
#include "store/form_store.h"

namespace qb {

namespace {

constexpr int kLastEntryLine = 9;
constexpr size_t kSsnLength = 11;

// Characters first to first + width - 1 (counted from 1) of a Common File
// line's description, with the description made 59 characters long.
std::string& FullDescription(int line) {
  std::string& description = CommonFile.Lines[line].Description;
  if (description.size() < kDescriptionSize) description.resize(kDescriptionSize, ' ');
  return description;
}

std::string FieldText(int line, size_t first, size_t width) { return FullDescription(line).substr(first - 1, width); }

// Stores an answer into its characters, cut or padded to the field's width.
void StoreField(int line, size_t first, size_t width, const std::string& text) {
  FullDescription(line).replace(first - 1, width, FixedWidth(text, width));
}

// A text question: the prompt on a row of its own, the field on the next.
EditResult AskText(std::string_view prompt, int line, size_t first, size_t width) {
  ScreenEndLine();
  ScreenPrint(prompt);
  ScreenNewLine();
  return EditText(FieldText(line, first, width), static_cast<int>(width));
}

// A one-key question with the field on the prompt's row.
EditResult AskKey(std::string_view prompt, std::string_view defaultAnswer) {
  ScreenEndLine();
  ScreenPrint(prompt);
  return AskChoice(defaultAnswer);
}

// A text step whose Esc ends the entry. Returns false on Esc.
bool TextStep(std::string_view prompt, int line, size_t first, size_t width) {
  EditResult answer = AskText(prompt, line, first, width);
  if (answer.escaped) return false;
  StoreField(line, first, width, answer.text);
  return true;
}

// A schedule name: Esc leaves the name as it is and the entry goes on.
void NameStep(std::string_view schedule, int line) {
  EditResult answer = AskText("Name for Schedule " + std::string(schedule), line, 1, kDescriptionSize);
  if (!answer.escaped) StoreField(line, 1, kDescriptionSize, answer.text);
}

// A social security number: exactly 11 characters, or (for the spouse)
// nothing at all. Returns false on Esc.
bool SsnStep(std::string_view who, int line, bool emptyAllowed) {
  for (;;) {
    EditResult answer = AskText(std::string(who) + " Soc Sec Number ", line, 42, kSsnLength);
    if (answer.escaped) return false;
    if (answer.text.size() == kSsnLength || (emptyAllowed && answer.text.empty())) {
      StoreField(line, 42, kSsnLength, answer.text);
      return true;
    }
    ScreenEndLine();
    ScreenPrint("WRONG LENGTH" + std::string(20, ' '));
    ScreenNewLine();
  }
}

// A campaign-fund answer: 0 for N, else 1. Returns false on Esc.
bool CampaignStep(std::string_view who, int amountLine) {
  const CommonAmountRef amount = CommonAmount(amountLine);
  EditResult answer = AskKey(std::string(who) + " P E Campaign? Y/n ", amount == 0 ? "N" : "Y");
  if (answer.escaped) return false;
  amount = answer.text == "N" ? 0 : 1;
  return true;
}

// A method question: the first letter stores 1, the second 2; any other
// answer asks again. Returns false on Esc.
bool MethodStep(std::string_view prompt, int amountLine, const char* first, const char* second) {
  const CommonAmountRef amount = CommonAmount(amountLine);
  for (;;) {
    EditResult answer = AskKey(prompt, amount == 2 ? second : first);
    if (answer.escaped) return false;
    if (answer.text == first) {
      amount = 1;
      return true;
    }
    if (answer.text == second) {
      amount = 2;
      return true;
    }
  }
}

}  // namespace

ChangeStep CommonFileEntry() {
  ScreenClear();
  if (!TextStep("Name(s) for Forms & Sch except C, F, SE", kCommonNameLine, 1, 41)) return ChangeStep::AskLineAgain;
  if (!TextStep("Street address for Form 1040", kCommonAddressLine, 1, 41)) return ChangeStep::AskLineAgain;
  if (!TextStep("City, State, ZIP for Form 1040", kCommonCityLine, 1, 39)) return ChangeStep::AskLineAgain;
  if (!SsnStep("Your  ", kCommonNameLine, false)) return ChangeStep::AskLineAgain;
  if (!SsnStep("Spouse", kCommonAddressLine, true)) return ChangeStep::AskLineAgain;
  if (!TextStep("Your occupation  ", kCommonOccupationLine, 1, 19)) return ChangeStep::AskLineAgain;
  if (!TextStep("Spouse occupation", kCommonSpouseOccupationLine, 1, 19)) return ChangeStep::AskLineAgain;
  if (!CampaignStep("Your  ", kCommonCampaignFund)) return ChangeStep::AskLineAgain;
  if (!CampaignStep("Spouse", kCommonSpouseCampaignFund)) return ChangeStep::AskLineAgain;
  NameStep("C", kCommonScheduleCNameLine);
  NameStep("F", kCommonScheduleFNameLine);
  if (!MethodStep("Cash or Accrual Method - Sch F? C/a", kCommonScheduleFMethod, "C", "A"))
    return ChangeStep::AskLineAgain;
  NameStep("SE", kCommonScheduleSENameLine);
  if (!MethodStep("Regular or Option Method - Sch SE? R/o", kCommonScheduleSEMethod, "R", "O"))
    return ChangeStep::AskLineAgain;
  return ChangeStep::ChangeFinished;
}

void ListCommonFile() {
  for (int line = 1; line <= kCommonListedLines; ++line) {
    PrintCommonLine(line);
    if (PollScrollControl() == ScrollControl::Cancel) break;
  }
  if (OutputSettings.ToPrinter) {
    OutputFormFeed();
  } else {
    PressAnyKey();
  }
}

ListingStep CommonFileListing(int& line) {
  if (line != 1) return ListingStep::SkipLine;
  ListCommonFile();
  return ListingStep::ListingEnded;
}

ChangeStep CommonFileChange(int line) {
  if (line >= 1 && line <= kLastEntryLine) return CommonFileEntry();
  return ChangeStep::ChangeByFlags;
}

const FormEntry kCommonFileEntry{
    .Slot = kCommonFileSlot,
    .Stem = "TXCOMN",
    .Title = "M  Common File",
    .Listing = CommonFileListing,
    .Change = CommonFileChange,
    // The page header's title: 68 blanks with "Common File" in columns 28
    // to 38.
    .FixedTitleLine = "                           Common File                              ",
    .AsksLayout = false,
};

}  // namespace qb
