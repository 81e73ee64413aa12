// A whole return as one JSON document: {"forms": {"TXCOMN": {...},
// "TX1040": {...}, ...}}, each form's object as export prints it for one
// form. The reader takes the text in memory and gives each form's sheet
// and data file, so that one command imports a document from a file and
// another reads many documents from a stream with the same code.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/state.h"
#include "store/form_store.h"
#include "store/line_text.h"

namespace qb {

// One form of a document: its sheet, the text's lines over the form as
// supplied, and the data file that the sheet makes on its own.
struct DocumentForm {
  FormIndex Form = 0;
  SheetRecord Sheet;
  std::string Bytes;
};

struct ReturnDocument {
  // The document's "id" (a text, or a number as written), when it has one.
  std::optional<std::string> Id;
  // The forms in the order of the text.
  std::vector<DocumentForm> Forms;
};

// Reads a whole return. Lines and fields not given are the supplied
// form's, as in the import of one form. False with the refusal, nothing in
// out, when the text is not such a document, names a form that does not
// exist (or one form under two spellings), gives a form a stem of another
// form, or any of its forms' lines cannot be stored; the place of a
// refusal within a form begins with its stem ("TXSCHB line 23").
bool ReadReturnDocument(const std::string& text, ReturnDocument* out, TextRefusal* refusal);

// Writes the forms' lines as one document, each form under its stem as
// WriteJsonLines writes it, and a line end after the document.
void WriteReturnDocument(std::span<const ExportLines> forms, bool exact, std::ostream& out);

}  // namespace qb
