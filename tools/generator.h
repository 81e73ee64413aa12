// The generator of the supplied files: readable sources in, binary files out.
#pragma once

#include <string>
#include <vector>

namespace qb::gen {

struct GeneratedFile {
  std::string Name;  // the name on the drive, e.g. MTXCOMN.M84
  std::string Bytes;
};

// A form source (data/forms/*.form) gives the form's first data file and
// its template. On a fault, false and a message naming the file and line.
bool CompileFormSource(const std::string& path, const std::string& text, std::vector<GeneratedFile>* out,
                       std::string* error);
// The rate schedules source (data/QB-TXTBL.rates) gives the tax-table file.
bool CompileTaxSource(const std::string& path, const std::string& text, std::vector<GeneratedFile>* out,
                      std::string* error);
// A text file (data/*.txt) is supplied with CR LF line ends under its name
// without ".txt".
bool CompileTextSource(const std::string& path, const std::string& text, std::vector<GeneratedFile>* out,
                       std::string* error);

}  // namespace qb::gen
