#pragma once

#include <string>
#include <vector>

#include "game/Completion.h"

// What the web page shows as buttons under its input: for each candidate of
// the completion, the line that Tab would make of the typed one if that
// candidate were the only one (with its blank after a command word that takes
// an argument). So a tapped suggestion puts into the input exactly what Tab
// would have.
std::vector<std::string> SuggestedLines(const Completion& completion, const std::string& typed);
