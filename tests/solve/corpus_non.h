// A minimal reader of the shared corpus's .non files and its manifest, kept apart from the
// project's own reader so the corpus check does not stand on the code it would also check.
#pragma once

#include "solve/puzzle.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace corpus {

inline std::vector<int> numbersIn(const std::string& line)
{
    std::vector<int> numbers;
    std::string token;
    std::istringstream in(line);
    char c;
    int value = -1;
    while (in.get(c)) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        } else if (value >= 0) {
            numbers.push_back(value);
            value = -1;
        }
    }
    if (value >= 0)
        numbers.push_back(value);
    return numbers;
}

// width, height, then "rows" and "columns" followed by one clue line each; "0" is an empty line.
inline std::optional<solve::Puzzle> readNon(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    solve::Puzzle p;
    std::vector<solve::Clue>* reading = nullptr;
    int wanted = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (reading && static_cast<int>(reading->size()) < wanted) {
            solve::Clue clue;
            for (int n : numbersIn(line))
                if (n > 0)
                    clue.push_back(n);
            reading->push_back(clue);
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "width")
            words >> p.width;
        else if (key == "height")
            words >> p.height;
        else if (key == "rows") {
            reading = &p.rows;
            wanted = p.height;
        } else if (key == "columns") {
            reading = &p.columns;
            wanted = p.width;
        }
    }
    if (!solve::wellFormed(p))
        return std::nullopt;
    return p;
}

struct Entry {
    std::string name;
    int width = 0, height = 0;
    std::string kind;
    bool unique = false;       // solutions "1"; otherwise "2+"
    bool lineSolvable = false;
    std::string className;
};

inline std::vector<Entry> readManifest(const std::string& path)
{
    std::vector<Entry> entries;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::string field;
        std::istringstream cells(line);
        while (std::getline(cells, field, ','))
            f.push_back(field);
        if (f.size() < 7)
            continue;
        entries.push_back({f[0], std::stoi(f[1]), std::stoi(f[2]), f[3], f[4] == "1", f[5] == "1", f[6]});
    }
    return entries;
}

} // namespace corpus
