// A string with its line ends and tabs spelt out, for the failure reports of the test drivers.
#ifndef TESTS_VISIBILE_H
#define TESTS_VISIBILE_H

#include <string>

inline std::string visibile(const std::string& s) {
  std::string v;
  for (const char c : s) {
    if (c == '\n') v += "\\n";
    else if (c == '\t') v += "\\t";
    else v += c;
  }
  return v;
}

#endif
