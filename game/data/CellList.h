#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The pieces of one list cell of a data table, cut at one separator. A piece past the end reads as
// an empty text (and so as the number 0), which keeps a short cell from reading out of bounds.
class CellList {
  public:
    CellList(const std::string& text, char separator);

    size_t size() const { return pieces_.size(); }
    const std::string& at(size_t index) const;
    int intAt(size_t index) const;
    float floatAt(size_t index) const;
    // Every piece read as an integer, in order.
    std::vector<int> ints() const;

    std::vector<std::string>::const_iterator begin() const { return pieces_.begin(); }
    std::vector<std::string>::const_iterator end() const { return pieces_.end(); }

  private:
    std::vector<std::string> pieces_;
};
