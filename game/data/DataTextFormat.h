#pragma once

#include <initializer_list>
#include <string>

// Fills a pattern that comes from a data file with whole numbers. Only "%d" takes a value, in
// order, and "%%" writes one "%"; any other specifier, or a "%d" past the values given, stays as
// written. A damaged text can so never read an argument that is not there.
std::string fillDataText(const std::string& pattern, std::initializer_list<int> values);
// The same, written over `text`: a text kept between calls keeps its buffer.
void fillDataTextInto(std::string& text, const std::string& pattern,
                      std::initializer_list<int> values);
