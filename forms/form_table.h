// The one table of forms: the entry of every form and menu function, which
// start-up installs into the catalogue.
#pragma once

#include <span>

#include "store/catalogue.h"

namespace qb {

std::span<const FormEntry* const> FormTable();
// Builds the catalogue from the table.
void InstallFormTable();

}  // namespace qb
