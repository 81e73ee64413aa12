// The in-place field editor behind every prompt (one-key answers, free text,
// numbers) and the centred one-line notice.
#include "console/line_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "console/amount.h"
#include "core/services.h"
#include "core/state.h"
#include "platform/devices.h"

namespace qb {

namespace {

EntryMode Mode = EntryMode::Classic;

// The editor's keys, as codes after the conversion of extended keys.
constexpr int kEditEsc = keys::kEsc;
constexpr int kEditBackspace = keys::kBackspace;
constexpr int kEditEnter = keys::kEnter;
constexpr int kEditTab = keys::kTab;
constexpr int kEditIns = 22;
constexpr int kEditDel = 23;
constexpr int kEditEnd = 19;

// Extended keys with a scan code above this act as the character scan - 60.
constexpr int kScanShift = 60;
// The text may grow by inserts while its last character is left of this column.
constexpr int kInsertLimitColumn = 79;
constexpr int kRefusalColumn = 25;
constexpr int kRefusalBlankColumn = 24;
constexpr int kRefusalBlankCells = 30;
constexpr const char* kInsertRefused = "CAN'T INSERT - FIELD TOO LONG";

struct FieldColours {
  uint8_t Field;
  uint8_t OverwriteCursor;
  uint8_t InsertCursor;
  uint8_t Normal;
};

FieldColours ColoursOfDisplay() {
  if (RunOptions.ColourDisplay)
    return {MakeAttribute(15, 1), MakeAttribute(31, 1), MakeAttribute(31, 0), MakeAttribute(7, 0)};
  return {MakeAttribute(1, 0), MakeAttribute(17, 0), MakeAttribute(17, 0), MakeAttribute(7, 0)};
}

// The code a key acts with: its character, or for an extended key with a
// scan code above 60 the scan code minus 60. Other extended keys give 0,
// which matches no editor key and types nothing.
int KeyCode(const Key& key) {
  if (!key.IsExtended()) return key.Char;
  if (key.Scan > kScanShift) return key.Scan - kScanShift;
  return 0;
}

// One entry: the field, its buffer and the cursor. The cursor's screen
// column is always start column + p - 1.
class FieldEntry {
 public:
  // replace: the field takes keys in replace mode (never for one-key answers).
  FieldEntry(std::string initialText, int width, bool numeric, bool replace, const KeyFilter* filter = nullptr)
      : initial_(std::move(initialText)),
        width_(std::max(width, 0)),
        numeric_(numeric),
        replace_(replace),
        filter_(filter) {}

  EditResult Run() {
    Con().ResetKeyboard();
    if (static_cast<int>(initial_.size()) > width_) width_ = static_cast<int>(initial_.size());
    row_ = Scr().Row();
    start_ = Scr().Column() + 1;
    SignalInput();
    // The last cell stands at most in column 80.
    width_ = std::max(0, std::min(width_, kScreenCols + 1 - start_));
    buffer_ = initial_;
    buffer_.resize(width_, ' ');
    saved_ = buffer_;

    Scr().SetCursorVisible(false);
    Scr().SetAttribute(colours_.Normal);
    Draw(start_, buffer_, colours_.Field);
    p_ = 1;
    offerStands_ = replace_;
    return Overwrite();
  }

 private:
  enum class InsertEnd { kOverwrite, kEscape, kEnter };

  int Length() const { return static_cast<int>(buffer_.size()); }
  int ColumnOf(int p) const { return start_ + p - 1; }

  void Draw(int column, const std::string& text, uint8_t attribute) { Scr().PutAt(row_, column, text, attribute); }

  int NextKey() {
    Con().Refresh();
    Key key = ReadKeyboard();
    shift_ = Con().ShiftHeld();
    if (filter_ != nullptr && *filter_) key = (*filter_)(key);
    return KeyCode(key);
  }

  EditResult Overwrite() {
    for (;;) {
      if (p_ > Length()) {
        if (!replace_) return Finish(false);
        if (std::optional<EditResult> done = WaitPastTheEnd()) return *done;
        continue;
      }
      char under = buffer_[p_ - 1];
      Draw(ColumnOf(p_), std::string(1, under == ' ' ? '_' : under), colours_.OverwriteCursor);
      int code = NextKey();
      switch (code) {
        case kEditEsc:
          return Finish(true);
        case kEditBackspace:
          MoveLeft();
          break;
        case kEditEnter:
          BlankRestIfShift();
          return Finish(false);
        case kEditTab:
          offerStands_ = false;
          Type(buffer_[p_ - 1]);
          break;
        case kEditIns:
          offerStands_ = false;
          if (std::optional<EditResult> done = InsertUntilItEnds()) return *done;
          break;
        case kEditDel:
          offerStands_ = false;
          if (Delete() && !replace_) return Finish(false);
          break;
        case kEditEnd:
          Restore();
          break;
        default:
          if (code >= 32) {
            if (offerStands_ && p_ == 1) BlankOffer();
            offerStands_ = false;
            Type(static_cast<char>(code));
          }
          break;
      }
    }
  }

  // Replace mode: the first key typed on the first cell blanks the offered
  // text, as Shift+Enter there would.
  void BlankOffer() {
    std::fill(buffer_.begin(), buffer_.end(), ' ');
    Draw(start_, buffer_, colours_.Field);
  }

  // Replace mode, the cursor past the last character: the field waits for
  // Enter or Esc. Backspace goes back onto the field, End restores it, Ins
  // inserts at its end; other keys do nothing. A mark in the cell after the
  // field shows where the cursor stands. Returns the result when the entry
  // ends.
  std::optional<EditResult> WaitPastTheEnd() {
    const int markColumn = ColumnOf(p_);
    const bool marked = markColumn <= kScreenCols;
    const Cell before = marked ? Scr().At(row_, markColumn) : Cell{};
    if (marked) Draw(markColumn, "_", colours_.OverwriteCursor);
    const int code = NextKey();
    if (marked) Draw(markColumn, std::string(1, static_cast<char>(before.Char)), before.Attribute);
    switch (code) {
      case kEditEsc:
        return Finish(true);
      case kEditEnter:
        return Finish(false);
      case kEditBackspace:
        MoveLeft();
        break;
      case kEditEnd:
        Restore();
        break;
      case kEditIns:
        return InsertUntilItEnds();
      default:
        break;
    }
    return std::nullopt;
  }

  // Insert mode until Ins, Esc or Enter ends it: the entry's result when
  // Esc or Enter ended the entry, nothing when overwriting goes on.
  std::optional<EditResult> InsertUntilItEnds() {
    switch (Insert()) {
      case InsertEnd::kEscape:
        return Finish(true);
      case InsertEnd::kEnter:
        return Finish(false);
      case InsertEnd::kOverwrite:
        break;
    }
    return std::nullopt;
  }

  // Replaces the character at the cursor and moves past it.
  void Type(char c) {
    buffer_[p_ - 1] = c;
    Draw(start_, buffer_.substr(0, p_), colours_.Normal);
    ++p_;
  }

  // One cell left without deleting; nothing at the first cell.
  void MoveLeft() {
    if (p_ <= 1) return;
    Draw(ColumnOf(p_), buffer_.substr(p_ - 1), colours_.Field);
    --p_;
  }

  // Shift+Enter blanks the field from the cursor on.
  void BlankRestIfShift() {
    if (shift_) std::fill(buffer_.begin() + (p_ - 1), buffer_.end(), ' ');
  }

  // Del and a count key (1 to 9; any other key counts 1 and is used up).
  // Returns whether the entry ends: no text left or the cursor past its end.
  bool Delete() {
    Con().Refresh();
    Key countKey = ReadKeyboard();
    int count = (!countKey.IsExtended() && countKey.Char >= '1' && countKey.Char <= '9') ? countKey.Char - '0' : 1;
    const int before = Length();
    for (int i = 0; i < count; ++i) {
      if (Length() == 0 || p_ > Length()) break;
      buffer_.erase(p_ - 1, 1);
    }
    // Blank what the field showed before, also when inserts had made it
    // longer than at the start, so that no old character stays beside it.
    const int blanked = std::max(before, static_cast<int>(saved_.size())) + count;
    Draw(start_, std::string(blanked, ' '), colours_.Normal);
    int shown = std::min(p_, Length());
    Draw(start_, buffer_.substr(0, shown), colours_.Normal);
    Draw(ColumnOf(shown + 1), buffer_.substr(shown), colours_.Field);
    Draw(ColumnOf(Length() + 1), " ", colours_.Normal);
    return Length() == 0 || p_ > Length();
  }

  // End: the field as it was at the start; in replace mode the offer
  // stands again.
  void Restore() {
    Draw(start_, std::string(Length(), ' '), colours_.Normal);
    buffer_ = saved_;
    p_ = 1;
    offerStands_ = replace_;
    Draw(start_, buffer_, colours_.Field);
  }

  InsertEnd Insert() {
    for (;;) {
      if (Length() + start_ > kInsertLimitColumn) {
        RefuseInsert();
        return InsertEnd::kOverwrite;
      }
      // In replace mode the cursor may stand past the end: a blank there.
      const char under = p_ <= Length() ? buffer_[p_ - 1] : ' ';
      Draw(ColumnOf(p_), std::string(1, under), colours_.InsertCursor);
      int code = NextKey();
      switch (code) {
        case kEditEsc:
          return InsertEnd::kEscape;
        case kEditEnter:
          BlankRestIfShift();
          return InsertEnd::kEnter;
        case kEditIns:
          return InsertEnd::kOverwrite;
        case kEditBackspace:
        case kEditDel:
        case kEditEnd:
        case kEditTab:
          break;
        default:
          if (code >= 32) {
            buffer_.insert(buffer_.begin() + (p_ - 1), static_cast<char>(code));
            ++p_;
            Draw(start_, buffer_.substr(0, p_), colours_.Normal);
            // In replace mode the cursor may stand past the end again.
            if (p_ <= Length()) Draw(ColumnOf(p_ + 1), buffer_.substr(p_), colours_.Field);
            Draw(ColumnOf(Length() + 1), " ", colours_.Normal);
          }
          break;
      }
    }
  }

  // The refusal appears on the row below the field; when that row had to be
  // made by scrolling, the field has moved up with the screen.
  void RefuseInsert() {
    Scr().SetCursor(row_, 1);
    Scr().NewLine();
    const int messageRow = Scr().Row();
    Scr().PutAt(messageRow, kRefusalColumn, kInsertRefused, colours_.Normal);
    Con().Refresh();
    Pause();
    Scr().PutAt(messageRow, kRefusalBlankColumn, std::string(kRefusalBlankCells, ' '), colours_.Normal);
    // Row 25 never scrolls, so a field there stays where it is.
    if (row_ != kScreenRows) row_ = messageRow - 1;
  }

  EditResult Finish(bool escaped) {
    EditResult result;
    result.escaped = escaped;
    result.text = buffer_.substr(0, buffer_.find_last_not_of(' ') + 1);
    if (numeric_) result.number = ReadAmount(result.text);

    Draw(start_, buffer_, colours_.Normal);
    Scr().SetAttribute(colours_.Normal);
    Scr().SetCursor(row_, 1);
    Scr().NewLine();

    if (numeric_ && std::fabs(result.number) > AmountLimit) {
      ShowNotice(kAmountLimitNotice);
      result.number = 0;
    }
    if (result.text.size() == 1 && result.text[0] >= 'a' && result.text[0] <= 'z')
      result.text[0] = static_cast<char>(result.text[0] - 'a' + 'A');
    RunOptions.EscPressed = escaped;
    return result;
  }

  const FieldColours colours_ = ColoursOfDisplay();
  std::string initial_;
  int width_;
  bool numeric_;
  bool replace_;
  const KeyFilter* filter_;
  // Replace mode: nothing has been typed or moved over yet, so the next
  // printable key on the first cell replaces the offered text.
  bool offerStands_ = false;
  int row_ = 1;
  int start_ = 1;
  std::string buffer_;
  std::string saved_;
  int p_ = 1;
  bool shift_ = false;
};

}  // namespace

EditResult AskChoice(std::string_view defaultAnswer) {
  std::string initial(defaultAnswer);
  if (initial.find_first_not_of(' ') == std::string::npos) initial.assign(1, '_');
  return FieldEntry(initial, 1, false, false).Run();
}

EditResult EditText(std::string_view initialText, int width) {
  return FieldEntry(std::string(initialText), width, false, Mode == EntryMode::Replace).Run();
}

void SetEntryMode(EntryMode mode) { Mode = mode; }
EntryMode CurrentEntryMode() { return Mode; }

EditResult EditNumber(double value, int width, int decimals, const KeyFilter& filter) {
  // A value the field could not hold is not edited: the caller gets it back
  // unchanged, so storing the result keeps the amount as it was.
  if (!(std::fabs(value) <= AmountLimit)) {
    ShowNotice(kAmountLimitNotice);
    RunOptions.EscPressed = false;
    EditResult result;
    result.number = value;
    return result;
  }
  return FieldEntry(FormatAmount(value, decimals), width, true, Mode == EntryMode::Replace, &filter).Run();
}

EditResult EditLineAmount(double amount) { return EditNumber(amount, 9, 2); }

void ShowNotice(std::string_view text) {
  Screen& screen = Scr();
  screen.NewLine();
  std::string shown(1, ' ');
  shown += text;
  shown += ' ';
  int length = static_cast<int>(shown.size());
  int blanks = length >= kScreenCols ? 0 : (kScreenCols - length + 1) / 2;
  screen.Write(std::string(blanks, ' '));
  screen.SetAttribute(kReverseAttribute);
  screen.Write(shown);
  screen.SetAttribute(kNormalAttribute);
  screen.NewLine();
  screen.NewLine();
  Con().Refresh();
}

}  // namespace qb
