// The printer as pages of a PDF file: the text of each listing set in a
// monospaced font, 66 lines of 80 columns a page, and appended after the
// pages the file already holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace qb {

constexpr int kPdfPageLines = 66;
constexpr int kPdfPageColumns = 80;

// Printer text split into pages of lines: a form feed ends the page (and
// the line end right after it belongs to the feed), and a page holds at
// most 66 lines. A last page left empty is dropped.
std::vector<std::vector<std::string>> PdfPages(std::string_view text);

// Collects a listing between Open and Close; Close writes the old pages and
// the new ones to a new file, which then replaces the old one in one step.
// A file that cannot be read as a PDF, or a new file that cannot be
// written, raises the printer's RunError and leaves the old file as it was.
class PdfPrinter : public Printer {
 public:
  explicit PdfPrinter(std::string path) : path_(std::move(path)) {}
  void Open() override;
  std::string Destination() const override { return "the PDF " + path_; }

 protected:
  void HandOver(std::string_view text) override;
  void CloseDevice() override;

 private:
  std::string path_;
  std::string text_;
  bool open_ = false;
};

// Whether a printer target names a PDF file (it ends in ".pdf", in any case).
bool IsPdfTarget(std::string_view target);

}  // namespace qb
