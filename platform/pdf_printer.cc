// Printing into a PDF file with cairo; the pages already in the file are
// drawn into the new file through poppler before the new ones. The two
// libraries are loaded at the first PDF listing, so that a run that never
// prints to a PDF starts as quickly and stays as small as without them.
#include "platform/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <poppler.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "platform/replacement_file.h"
#include "platform/run_error.h"

// The font configuration's caches, kept to the end of the run (see
// Libraries), are no leak; the leak check of the sanitizer builds is told
// so here, and not to list the suppression at every exit. Only the
// sanitizer's runtime calls these.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace qb {

namespace {

constexpr int kLocationPdfOpen = 940;
constexpr int kLocationPdfOldFile = 941;
constexpr int kLocationPdfWrite = 942;

// US letter in points. A page of printer text (66 lines of 6 a inch, 80
// columns of 10 an inch) is set at nine tenths of that size, so that it
// keeps a margin of more than half an inch on every side.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kTextScale = 0.9;
constexpr double kLineHeight = kTextScale * 72 / 6;
constexpr double kColumnWidth = kTextScale * 72 / 10;
constexpr double kLeftEdge = (kPageWidth - kPdfPageColumns * kColumnWidth) / 2;

// The functions the printer calls, by the library that holds them.
// clang-format off
#define QB_CAIRO_FUNCTIONS(X)                                                                              \
  X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_size) X(cairo_create) X(cairo_destroy)  \
  X(cairo_surface_destroy) X(cairo_surface_finish) X(cairo_surface_status) X(cairo_select_font_face)      \
  X(cairo_set_font_size) X(cairo_text_extents) X(cairo_font_extents) X(cairo_move_to) X(cairo_show_text)  \
  X(cairo_show_page) X(cairo_set_source_rgb) X(cairo_save) X(cairo_restore)
#define QB_POPPLER_FUNCTIONS(X)                                                                            \
  X(poppler_document_new_from_fd) X(poppler_document_get_n_pages) X(poppler_document_get_page)            \
  X(poppler_page_get_size) X(poppler_page_render_for_printing)
#define QB_GLIB_FUNCTIONS(X) X(g_clear_error)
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

// The caches of fonts that cairo, poppler and the font configuration keep
// are never released: a font of a PDF made by another program (one that
// does not embed its fonts) stays in poppler's cache of font files for the
// whole run, and releasing cairo's caches under it ends the program with
// an assertion. The system takes them back at exit.
//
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
    if (!complete) return nullptr;
    return &lib;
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

// The new file that cairo's PDF stream is written to, and the first
// failure of a write.
struct PdfStream {
  ReplacementFile* File = nullptr;
  int Error = 0;
};

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  PdfStream* stream = static_cast<PdfStream*>(closure);
  if (stream->Error == 0)
    stream->Error = stream->File->Write(std::string_view(reinterpret_cast<const char*>(data), length));
  return stream->Error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// The columns a line of printer text (UTF-8) takes: one per character.
size_t ColumnsOf(const std::string& line) {
  size_t columns = 0;
  for (unsigned char c : line) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

// The font size at which a character is one column wide.
double UnitFontSize(cairo_t* cr) {
  Pdf().cairo_set_font_size(cr, 10);
  cairo_text_extents_t extents;
  Pdf().cairo_text_extents(cr, "M", &extents);
  return extents.x_advance > 0 ? 10 * kColumnWidth / extents.x_advance : 12;
}

void DrawPage(cairo_t* cr, const std::vector<std::string>& lines, double fontSize, double firstBaseline) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    const size_t columns = ColumnsOf(text);
    if (columns == 0) continue;
    // A wider line is kept whole in a smaller font.
    const double size = columns > static_cast<size_t>(kPdfPageColumns)
                            ? fontSize * kPdfPageColumns / static_cast<double>(columns)
                            : fontSize;
    Pdf().cairo_set_font_size(cr, size);
    Pdf().cairo_move_to(cr, kLeftEdge, firstBaseline + kLineHeight * static_cast<double>(i));
    Pdf().cairo_show_text(cr, text.c_str());
  }
  Pdf().cairo_show_page(cr);
}

// The first line's baseline: the 66 lines, from the top of the first one's
// letters to the bottom of the last one's, stand in the middle of the page.
double FirstBaseline(cairo_t* cr, double fontSize) {
  Pdf().cairo_set_font_size(cr, fontSize);
  cairo_font_extents_t extents;
  Pdf().cairo_font_extents(cr, &extents);
  const double block = kLineHeight * (kPdfPageLines - 1) + extents.ascent + extents.descent;
  return (kPageHeight - block) / 2 + extents.ascent;
}

// Draws the pages of the old file, read through the descriptor (which the
// document takes over); false when it cannot be read as a PDF.
bool DrawOldPages(int fd, cairo_surface_t* surface, cairo_t* cr) {
  GError* error = nullptr;
  std::unique_ptr<PopplerDocument, ObjectDeleter> document(Pdf().poppler_document_new_from_fd(fd, nullptr, &error));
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

// The printer's error with the reason in words.
RunError PdfError(int number, int location, const std::string& path, const std::string& reason) {
  return RunErrorSaying(number, location, path, reason);
}

// Refuses a target that pages cannot be added to in place: one that is
// there but is not a regular file (a folder, a named pipe, a device), one
// that is read-only, and one in a folder that cannot be written. Returns
// whether the target is there, with its status.
bool CheckTarget(const std::string& path, int location, struct stat* st) {
  const std::string folder = DirectoryOf(path);
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    throw PdfError(errors::kDeviceUnavailable, location, path,
                   "the folder of " + path + " cannot be written (" + std::strerror(errno) + ")");
  if (stat(path.c_str(), st) != 0) {
    if (errno == ENOENT) return false;
    throw PdfError(errors::kDeviceUnavailable, location, path,
                   path + " cannot be reached (" + std::strerror(errno) + ")");
  }
  if (!S_ISREG(st->st_mode))
    throw PdfError(errors::kDeviceUnavailable, location, path, path + " is not a regular file");
  if ((st->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0)
    throw PdfError(errors::kDeviceUnavailable, location, path, path + " is read-only");
  return true;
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
  if (Libraries() == nullptr)
    throw PdfError(errors::kDeviceUnavailable, kLocationPdfOpen, path_,
                   "the PDF libraries (cairo and poppler-glib) cannot be loaded");
  // A target that cannot take the pages is refused before the listing.
  struct stat st;
  CheckTarget(path_, kLocationPdfOpen, &st);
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

  // The target may have changed since the listing began.
  struct stat st;
  const bool hadFile = CheckTarget(path_, kLocationPdfWrite, &st);
  int oldFd = -1;
  if (hadFile) {
    // Not blocking, so that a pipe put in the file's place cannot hold the
    // program; what is opened must still be a regular file.
    oldFd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat opened;
    if (oldFd < 0 || fstat(oldFd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      const int err = errno;
      if (oldFd >= 0) close(oldFd);
      throw PdfError(
          errors::kDeviceUnavailable, kLocationPdfOldFile, path_,
          oldFd >= 0 ? path_ + " is not a regular file" : path_ + " cannot be read (" + std::strerror(err) + ")");
    }
  }

  ReplacementFile file;
  int err = file.Create(DirectoryOf(path_), std::filesystem::path(path_).filename().string(), 0666);
  if (err == 0 && hadFile) err = file.SetMode(st.st_mode);
  if (err != 0) {
    if (oldFd >= 0) close(oldFd);
    throw PdfError(errors::kDeviceUnavailable, kLocationPdfWrite, path_,
                   "the folder of " + path_ + " cannot be written (" + std::strerror(err) + ")");
  }
  PdfStream stream{&file, 0};
  bool oldPagesRead = true;
  bool written = false;
  {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        Pdf().cairo_pdf_surface_create_for_stream(WriteToStream, &stream, kPageWidth, kPageHeight));
    std::unique_ptr<cairo_t, ContextDeleter> cr(Pdf().cairo_create(surface.get()));
    if (hadFile) oldPagesRead = DrawOldPages(oldFd, surface.get(), cr.get());
    if (oldPagesRead) {
      Pdf().cairo_select_font_face(cr.get(), "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      Pdf().cairo_set_source_rgb(cr.get(), 0, 0, 0);
      const double fontSize = UnitFontSize(cr.get());
      const double firstBaseline = FirstBaseline(cr.get(), fontSize);
      for (const auto& page : pages) DrawPage(cr.get(), page, fontSize, firstBaseline);
    }
    Pdf().cairo_surface_finish(surface.get());
    written = Pdf().cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
  }
  if (!oldPagesRead)
    throw PdfError(errors::kDeviceIoError, kLocationPdfOldFile, path_,
                   path_ + " is not a PDF file that pages can be added to");
  if (written && stream.Error == 0) err = file.Sync();
  if (written && stream.Error == 0 && err == 0) err = file.Replace(path_);
  if (!written || stream.Error != 0 || err != 0) {
    if (err == 0) err = stream.Error;
    if (err == ENOSPC || err == EDQUOT || err == EFBIG)
      throw PdfError(errors::kOutOfPaper, kLocationPdfWrite, path_, "no space left on the device for " + path_);
    throw PdfError(errors::kDeviceIoError, kLocationPdfWrite, path_,
                   path_ + " cannot be written" + (err != 0 ? " (" + std::string(std::strerror(err)) + ")" : ""));
  }
}

}  // namespace qb
