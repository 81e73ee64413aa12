// Schedule E's listing and change handlers and its entry screens.
#include "forms/schedule_e_screens.h"

#include <string>

#include "calc/description_fields.h"
#include "calc/property_columns.h"
#include "calc/shared_rules.h"
#include "core/fixed_text.h"
#include "core/screen_text.h"
#include "core/services.h"
#include "editor/listing.h"
#include "editor/row_entry.h"
#include "forms/schedule_e.h"
#include "output/listing_state.h"
#include "output/output_settings.h"
#include "output/page_header.h"
#include "store/form_store.h"

namespace qb {

using namespace schedule_e;

namespace {

// The listing's indents and texts of the heading lines.
constexpr int kColumnHeadingIndent = 34;
constexpr int kColumnHeadingWidth = 23;
constexpr int kPartnerHeadingIndent = 12;
constexpr const char* kDepreciationHeadingEnd = "e  G Depr'n";

// The fields of a partnership, estate or trust, or S corporation row.
constexpr int kNameStart = 5;
// Positions count from 1. The name takes characters 5 to 29, the field after it 31 to 35 and the
// ID number 37 to 46. Characters 30 and 36 belong to no field, so a change of start or width must
// keep the ranges apart.
constexpr int kNameWidth = 25;
constexpr int kForeignStart = 31;
constexpr int kForeignWidth = 5;
constexpr int kIdNumberStart = 37;
constexpr int kIdNumberWidth = 10;

// The text of a property line.
constexpr int kPropertyTextStart = 5;
constexpr int kPropertyTextWidth = 22;

// The text columns A to F of a depreciation row; column G is the amount.
struct TextColumn {
  const char* Prompt;
  int First;
  int Width;
};
// One character is left free between neighbours: A ends at 19 and B starts at 21, B ends at 28 and
// C starts at 30. The order here is also the order of the prompts.
constexpr TextColumn kDepreciationColumns[] = {
    {"Col A ", 1, 19}, {"Col B ", 21, 8}, {"Col C ", 30, 8}, {"Col D ", 39, 8}, {"Col E ", 48, 6}, {"Col F ", 55, 4},
};

bool Within(int line, int first, int last) { return line >= first && line <= last; }

bool IsPartnerRow(int line) {
  return Within(line, kFirstPartnershipLine26A, kLastPartnershipLine26E) ||
         Within(line, kFirstEstateLine31A, kLastEstateLine31C) ||
         Within(line, kFirstSCorporationLine34A, kLastSCorporationLine34C);
}

bool IsDepreciationRow(int line) {
  for (const DepreciationGroup& group : kDepreciationGroups)
    if (Within(line, group.FirstRow, group.Total - 1)) return true;
  return false;
}

// The rows with a loss and an income, and their totals lines.
bool IsTwoAmountLine(int line) {
  return IsPartnerRow(line) || line == kPartnershipTotalsLine27 || line == kEstateTotalsLine32 ||
         line == kSCorporationTotalsLine35;
}

bool IsPropertyLine(int line) {
  return line == kRentsLine3a || line == kRoyaltiesLine3b || Within(line, kAdvertisingLine4, kIncomeOrLossLine20);
}

// The property lines whose own amount is listed after the columns.
bool ShowsPropertyAmount(int line) {
  return line == kRentsLine3a || line == kRoyaltiesLine3b || line == kTotalExpensesLine17 ||
         line == kDepreciationLine18;
}

// Margin and label, then the text; the line end.
void ShowHeading(int line, const std::string& text) {
  MakeLineLabel(line);
  OutputLine(OutputSettings.Margin + ListingState.LineLabel + text);
}

void ShowPropertyColumns(int line) { ShowPropertyLine(line, PropertyColumnsOf(line), ShowsPropertyAmount(line)); }

}  // namespace

ListingStep ScheduleEListing(int& line) {
  if (line == 1) {
    PrintNameHeading();
    return ListingStep::SkipLine;
  }
  const std::string& description = SheetLine(line).Description;
  if (line == kPersonalUseQuestionLine1) return ListingStep::ShowYesNoBox;
  if (line == kPropertiesHeading) {
    ShowHeading(line, std::string(kColumnHeadingIndent, ' ') + FixedWidth(description, kColumnHeadingWidth));
    return ListingStep::AlreadyShown;
  }
  if (line == kPartnershipsHeading) {
    ShowHeading(line, std::string(kPartnerHeadingIndent, ' ') + description);
    return ListingStep::AlreadyShown;
  }
  if (line == kDepreciationHeading) {
    ShowHeading(line, description + kDepreciationHeadingEnd);
    return ListingStep::AlreadyShown;
  }
  if (IsTwoAmountLine(line)) {
    PrintTwoAmountLine(line);
    return ListingStep::AlreadyShown;
  }
  if (IsPropertyLine(line)) {
    ShowPropertyColumns(line);
    return ListingStep::AlreadyShown;
  }
  return ListingStep::ShowByFlags;
}

ChangeStep ScheduleEChange(int line) {
  if (line == kPersonalUseQuestionLine1) return ChangeStep::ChangeYesNo;
  if (IsDepreciationRow(line)) {
    PrintLine(line, true);
    EnterDepreciationRow(line);
    return ChangeStep::AskLineAgain;
  }
  if (IsPartnerRow(line)) {
    EnterPartnerRow(line);
    return ChangeStep::AskLineAgain;
  }
  if (line == kRentsLine3a || line == kRoyaltiesLine3b || Within(line, kAdvertisingLine4, kLastOtherExpenseLine16k) ||
      line == kDepreciationLine18) {
    EnterPropertyLine(line);
    return ChangeStep::AskLineAgain;
  }
  return ChangeStep::ChangeByFlags;
}

ChangeStep EnterPropertyLine(int line) {
  ShowPropertyColumns(line);
  const int16_t flags = Flags[line];
  if (flags & DescriptionChangeable) {
    PromptOnOwnRow("Description");
    ScreenNewLine();
    // The answer is kept whatever key ended the entry.
    const EditResult answer = EditText(
        DescriptionField(SheetLine(line).Description, kPropertyTextStart, kPropertyTextWidth), kPropertyTextWidth);
    StoreDescriptionField(line, kPropertyTextStart, kPropertyTextWidth, answer.text);
  }
  // The two flags are tested separately: a line may take a new text and still end here, before the
  // columns are asked for.
  if (!(flags & AmountChangeable)) return ChangeStep::AskLineAgain;
  const char* const prompts[kPropertyColumnCount] = {"Col A ", "Col B ", "Col C "};
  for (int column = 0; column < kPropertyColumnCount; ++column) {
    // Esc does not stop the columns: whatever the entry gives is stored.
    const EditResult answer = AskRowAmount(prompts[column], PropertyColumnOf(line, column));
    PutPropertyColumn(line, column, answer.number);
  }
  ShowPropertyColumns(line);
  PressAnyKey();
  return ChangeStep::AskLineAgain;
}

ChangeStep EnterPartnerRow(int line) {
  PrintTwoAmountLine(line);
  struct Field {
    const char* Prompt;
    int First;
    int Width;
  };
  const bool partnership = Within(line, kFirstPartnershipLine26A, kLastPartnershipLine26E);
  const Field fields[] = {
      {"(a) Name ", kNameStart, kNameWidth},
      {partnership ? "(b) For P'ship " : nullptr, kForeignStart, kForeignWidth},
      {"(c) Emp ID No ", kIdNumberStart, kIdNumberWidth},
  };
  bool escaped = false;
  for (const Field& field : fields) {
    if (field.Prompt == nullptr) continue;
    const EditResult answer = AskDescriptionField(line, field.Prompt, field.First, field.Width);
    if (answer.escaped) {
      escaped = true;
      break;
    }
    StoreDescriptionField(line, field.First, field.Width, answer.text);
  }
  if (!escaped) {
    std::string& description = SheetLine(line).Description;
    const EditResult loss = AskRowAmount("(d) Loss ", SecondColumnOf(description));
    if (loss.escaped) {
      escaped = true;
    } else {
      description = WithSecondColumn(description, loss.number);
    }
  }
  if (!escaped) {
    PromptOnOwnRow("(e) Income ");
    const EditResult income = EditLineAmount(SheetLine(line).Amount);
    if (!income.escaped) SheetLine(line).Amount = income.number;
  }
  PrintTwoAmountLine(line);
  PressAnyKey();
  return ChangeStep::AskLineAgain;
}

ChangeStep EnterDepreciationRow(int line) {
  for (const TextColumn& column : kDepreciationColumns) {
    const EditResult answer = AskDescriptionField(line, column.Prompt, column.First, column.Width);
    // Esc in a text column leaves at once, without the second showing or the key wait; columns
    // already answered keep their new text.
    if (answer.escaped) return ChangeStep::AskLineAgain;
    StoreDescriptionField(line, column.First, column.Width, answer.text);
  }
  PromptOnOwnRow("Col G ");
  const EditResult amount = EditLineAmount(SheetLine(line).Amount);
  // Esc at the amount differs from Esc in the text columns: the old amount stays, and the row is
  // still shown and a key awaited.
  if (!amount.escaped) SheetLine(line).Amount = amount.number;
  PrintLine(line, true);
  PressAnyKey();
  return ChangeStep::AskLineAgain;
}

}  // namespace qb
