// The whole-return document: the forms' objects read by the export's JSON
// reader and built into sheets by the import's rules, and written by the
// export's JSON writer.
#include "store/return_document.h"

#include <utility>

#include "core/fixed_text.h"
#include "store/catalogue.h"
#include "store/json_text.h"

namespace qb {

namespace {

// The form's stem as the catalogue gives it, without its padding.
std::string StemText(FormIndex form) { return WithoutTrailingBlanks(CatalogueEntry(form).FileStem); }

// A refusal within a form, its place led by the form's stem.
bool RefusedIn(const std::string& stem, const TextRefusal& inner, TextRefusal* refusal) {
  *refusal = {stem + " " + inner.Where, inner.Why};
  return false;
}

}  // namespace

bool ReadReturnDocument(const std::string& text, ReturnDocument* out, TextRefusal* refusal) {
  ReturnText parsed;
  if (!ReadJsonReturn(text, &parsed, refusal)) return false;
  ReturnDocument document;
  document.Id = parsed.Id;
  for (const auto& [key, lines] : parsed.Forms) {
    const FormIndex form = FormOfStem(key);
    if (form == 0) {
      *refusal = {key, "there is no form " + key};
      return false;
    }
    const std::string stem = StemText(form);
    for (const DocumentForm& before : document.Forms) {
      if (before.Form != form) continue;
      *refusal = {key, "the form " + stem + " is given twice"};
      return false;
    }
    if (lines.Stem && FormOfStem(*lines.Stem) != form) {
      *refusal = {key, "its stem names the form " + *lines.Stem};
      return false;
    }
    DocumentForm made;
    made.Form = form;
    TextRefusal inner;
    if (!SheetOfTextLines(form, lines.Rows, &made.Sheet, &inner)) return RefusedIn(key, inner, refusal);
    made.Bytes = BuildSheetRecords(form, made.Sheet, "");
    document.Forms.push_back(std::move(made));
  }
  *out = std::move(document);
  return true;
}

void WriteReturnDocument(std::span<const ExportLines> forms, bool exact, std::ostream& out) {
  out << "{\"forms\":{";
  for (size_t i = 0; i < forms.size(); ++i) {
    out << (i == 0 ? "\n" : ",\n") << JsonString(StemText(forms[i].Form)) << ':';
    WriteJsonLines(forms[i], exact, out);
  }
  out << "\n}}\n";
}

}  // namespace qb
