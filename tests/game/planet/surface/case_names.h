#pragma once
// Readable parameterised test names: a number as a name part ("0.5" -> "0p5", "-2" -> "m2").
#include <sstream>
#include <string>

namespace valdrek::testing_support {

inline std::string NamePart(float value) {
  std::ostringstream out;
  out << value;
  std::string text = out.str();
  for (char& c : text) {
    if (c == '.') c = 'p';
    if (c == '-') c = 'm';
    if (c == '+') c = 'x';
  }
  return text;
}

}  // namespace valdrek::testing_support
