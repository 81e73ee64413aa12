// Printing into a PDF file with cairo; the pages already in the file are
// drawn into the new file through poppler before the new ones. The two
// libraries are loaded at the first PDF listing, so that a run that never
// prints to a PDF starts as quickly and stays as small as without them.
#include "platform/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <poppler.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "platform/cp437.h"
#include "platform/run_error.h"

namespace qb {

namespace {

constexpr int kLocationPdfOpen = 940;
constexpr int kLocationPdfOldFile = 941;
constexpr int kLocationPdfWrite = 942;

// US letter in points, 6 lines an inch, 10 characters an inch.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kLineHeight = kPageHeight / kPdfPageLines;
constexpr double kColumnWidth = 7.2;
constexpr double kLeftEdge = (kPageWidth - kPdfPageColumns * kColumnWidth) / 2;
constexpr double kBaselineDrop = 9.5;

// The functions the printer calls, by the library that holds them.
// clang-format off
#define QB_CAIRO_FUNCTIONS(X)                                                                              \
  X(cairo_pdf_surface_create) X(cairo_pdf_surface_set_size) X(cairo_create) X(cairo_destroy)            \
  X(cairo_surface_destroy) X(cairo_surface_finish) X(cairo_surface_status) X(cairo_select_font_face)      \
  X(cairo_set_font_size) X(cairo_text_extents) X(cairo_move_to) X(cairo_show_text) X(cairo_show_page)     \
  X(cairo_set_source_rgb) X(cairo_save) X(cairo_restore)
#define QB_POPPLER_FUNCTIONS(X)                                                                            \
  X(poppler_document_new_from_file) X(poppler_document_get_n_pages) X(poppler_document_get_page)          \
  X(poppler_page_get_size) X(poppler_page_render_for_printing)
#define QB_GLIB_FUNCTIONS(X) X(g_filename_to_uri) X(g_free) X(g_clear_error)
#define QB_GOBJECT_FUNCTIONS(X) X(g_object_unref)
// clang-format on

struct PdfLibraries {
#define QB_POINTER(name) decltype(&::name) name = nullptr;
  QB_CAIRO_FUNCTIONS(QB_POINTER)
  QB_POPPLER_FUNCTIONS(QB_POINTER)
  QB_GLIB_FUNCTIONS(QB_POINTER)
  QB_GOBJECT_FUNCTIONS(QB_POINTER)
#undef QB_POINTER
};

// Opens the first library of the names that loads, or returns null.
void* OpenLibrary(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  return nullptr;
}

// The libraries, loaded once; null when one of them or a function is
// missing (the printer then reports itself unavailable).
const PdfLibraries* Libraries() {
  static const PdfLibraries* loaded = []() -> const PdfLibraries* {
    static PdfLibraries lib;
    void* cairo = OpenLibrary({"libcairo.so.2", "libcairo.so"});
    void* poppler = OpenLibrary({"libpoppler-glib.so.8", "libpoppler-glib.so"});
    void* glib = OpenLibrary({"libglib-2.0.so.0", "libglib-2.0.so"});
    void* gobject = OpenLibrary({"libgobject-2.0.so.0", "libgobject-2.0.so"});
    if (cairo == nullptr || poppler == nullptr || glib == nullptr || gobject == nullptr) return nullptr;
    bool complete = true;
#define QB_LOAD(handle, name)                                           \
  lib.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  complete = complete && lib.name != nullptr;
#define QB_LOAD_CAIRO(name) QB_LOAD(cairo, name)
#define QB_LOAD_POPPLER(name) QB_LOAD(poppler, name)
#define QB_LOAD_GLIB(name) QB_LOAD(glib, name)
#define QB_LOAD_GOBJECT(name) QB_LOAD(gobject, name)
    QB_CAIRO_FUNCTIONS(QB_LOAD_CAIRO)
    QB_POPPLER_FUNCTIONS(QB_LOAD_POPPLER)
    QB_GLIB_FUNCTIONS(QB_LOAD_GLIB)
    QB_GOBJECT_FUNCTIONS(QB_LOAD_GOBJECT)
#undef QB_LOAD_GOBJECT
#undef QB_LOAD_GLIB
#undef QB_LOAD_POPPLER
#undef QB_LOAD_CAIRO
#undef QB_LOAD
    return complete ? &lib : nullptr;
  }();
  return loaded;
}

// The functions of the loaded libraries (Close checks that they loaded).
const PdfLibraries& Pdf() { return *Libraries(); }

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { Pdf().cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { Pdf().cairo_destroy(c); }
};
struct ObjectDeleter {
  void operator()(void* o) const { Pdf().g_object_unref(o); }
};

// The printed characters as UTF-8; control characters are blanks.
std::string PrintableUtf8(const std::string& line, size_t* columns) {
  std::string text;
  for (unsigned char c : line) text += c < 32 ? ' ' : static_cast<char>(c);
  *columns = text.size();
  return Cp437ToUtf8(text);
}

// The font size at which a character is one column wide.
double UnitFontSize(cairo_t* cr) {
  Pdf().cairo_set_font_size(cr, 10);
  cairo_text_extents_t extents;
  Pdf().cairo_text_extents(cr, "M", &extents);
  return extents.x_advance > 0 ? 10 * kColumnWidth / extents.x_advance : 12;
}

void DrawPage(cairo_t* cr, const std::vector<std::string>& lines, double fontSize) {
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t columns = 0;
    const std::string text = PrintableUtf8(lines[i], &columns);
    if (columns == 0) continue;
    // A wider line is kept whole in a smaller font.
    const double size = columns > static_cast<size_t>(kPdfPageColumns)
                            ? fontSize * kPdfPageColumns / static_cast<double>(columns)
                            : fontSize;
    Pdf().cairo_set_font_size(cr, size);
    Pdf().cairo_move_to(cr, kLeftEdge, kLineHeight * static_cast<double>(i) + kBaselineDrop);
    Pdf().cairo_show_text(cr, text.c_str());
  }
  Pdf().cairo_show_page(cr);
}

// Draws the pages of the old file; false when it cannot be read as a PDF.
bool DrawOldPages(const std::string& path, cairo_surface_t* surface, cairo_t* cr) {
  GError* error = nullptr;
  gchar* uri = Pdf().g_filename_to_uri(std::filesystem::absolute(path).c_str(), nullptr, &error);
  if (uri == nullptr) {
    Pdf().g_clear_error(&error);
    return false;
  }
  std::unique_ptr<PopplerDocument, ObjectDeleter> document(Pdf().poppler_document_new_from_file(uri, nullptr, &error));
  Pdf().g_free(uri);
  if (document == nullptr) {
    Pdf().g_clear_error(&error);
    return false;
  }
  const int pages = Pdf().poppler_document_get_n_pages(document.get());
  for (int n = 0; n < pages; ++n) {
    std::unique_ptr<PopplerPage, ObjectDeleter> page(Pdf().poppler_document_get_page(document.get(), n));
    if (page == nullptr) return false;
    double width = 0, height = 0;
    Pdf().poppler_page_get_size(page.get(), &width, &height);
    Pdf().cairo_pdf_surface_set_size(surface, width, height);
    Pdf().cairo_save(cr);
    Pdf().poppler_page_render_for_printing(page.get(), cr);
    Pdf().cairo_restore(cr);
    Pdf().cairo_show_page(cr);
  }
  Pdf().cairo_pdf_surface_set_size(surface, kPageWidth, kPageHeight);
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

}  // namespace

std::vector<std::vector<std::string>> PdfPages(std::string_view text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool lineOpen = false;
  auto endLine = [&] {
    if (pages.back().size() == static_cast<size_t>(kPdfPageLines)) pages.emplace_back();
    pages.back().push_back(line);
    line.clear();
    lineOpen = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      if (lineOpen) endLine();
      pages.emplace_back();
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
      lineOpen = true;
    }
  }
  if (lineOpen) endLine();
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

bool IsPdfTarget(std::string_view target) {
  if (target.size() < 4) return false;
  std::string end(target.substr(target.size() - 4));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

void PdfPrinter::Open() {
  if (open_) return;
  if (Libraries() == nullptr) throw RunError(errors::kDeviceUnavailable, kLocationPdfOpen, "no PDF libraries");
  if (access(DirectoryOf(path_).c_str(), W_OK) != 0)
    throw RunError(errors::kDeviceUnavailable, kLocationPdfOpen, path_);
  text_.clear();
  open_ = true;
}

void PdfPrinter::HandOver(std::string_view text) {
  if (!open_) Open();
  text_ += text;
}

void PdfPrinter::CloseDevice() {
  if (!open_) return;
  open_ = false;
  const std::vector<std::vector<std::string>> pages = PdfPages(text_);
  text_.clear();
  if (pages.empty()) return;

  std::error_code ec;
  const bool hadFile = std::filesystem::exists(path_, ec);
  const std::string temp = path_ + ".new" + std::to_string(getpid());
  bool oldPagesRead = true;
  bool written = false;
  {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        Pdf().cairo_pdf_surface_create(temp.c_str(), kPageWidth, kPageHeight));
    std::unique_ptr<cairo_t, ContextDeleter> cr(Pdf().cairo_create(surface.get()));
    if (hadFile) oldPagesRead = DrawOldPages(path_, surface.get(), cr.get());
    if (oldPagesRead) {
      Pdf().cairo_select_font_face(cr.get(), "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      Pdf().cairo_set_source_rgb(cr.get(), 0, 0, 0);
      const double fontSize = UnitFontSize(cr.get());
      for (const auto& page : pages) DrawPage(cr.get(), page, fontSize);
    }
    Pdf().cairo_surface_finish(surface.get());
    written = Pdf().cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
  }
  if (!oldPagesRead || !written) {
    std::remove(temp.c_str());
    throw RunError(errors::kDeviceIoError, oldPagesRead ? kLocationPdfWrite : kLocationPdfOldFile, path_);
  }
  if (std::rename(temp.c_str(), path_.c_str()) != 0) {
    const int err = errno;
    std::remove(temp.c_str());
    throw RunError(err == ENOSPC ? errors::kOutOfPaper : errors::kDeviceIoError, kLocationPdfWrite, path_);
  }
}

}  // namespace qb
