#include "formats/bundle_index.h"

#include <algorithm>

namespace board {

namespace {

bool plainFileName(std::string_view name)
{
    if (name.empty() || name.front() == '.')
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

} // namespace

std::optional<std::vector<BundleEntry>> parseBundleIndex(std::string_view text)
{
    if (text.size() > MaxBundleIndexBytes || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<BundleEntry> entries;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        const std::string_view file = line.substr(0, tab), title = line.substr(tab + 1);
        if (!plainFileName(file) || title.empty())
            continue;
        const bool named = std::any_of(entries.begin(), entries.end(), [&](const BundleEntry& e) { return e.file == file; });
        if (!named)
            entries.push_back({std::string(file), std::string(title)});
    }
    return entries;
}

std::string bundleTitle(const std::vector<BundleEntry>& entries, std::string_view file)
{
    for (const BundleEntry& e : entries)
        if (e.file == file)
            return e.title;
    return {};
}

} // namespace board
