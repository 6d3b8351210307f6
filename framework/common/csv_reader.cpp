#include "framework/common/csv_reader.h"

#include <algorithm>

#include "platform/app/debug.h"

namespace Quorvel::Common {
namespace {

// Sheets write a line break inside a cell as the two characters backslash and n.
std::string ReplaceBackslashN(std::string_view line) {
    if (line.find('\\') == std::string_view::npos) return std::string(line);
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(line[i]);
        }
    }
    return out;
}

std::string Unquote(std::string_view quoted) {
    std::string out;
    out.reserve(quoted.size());
    for (size_t i = 0; i < quoted.size(); ++i) {
        out.push_back(quoted[i]);
        if (quoted[i] == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"') ++i;
    }
    return out;
}

}  // namespace

CsvReader::CsvReader(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;
    _text.reserve(end);
    for (size_t i = 0; i < end; ++i) {
        if (text[i] != '\r') _text.push_back(text[i]);
    }

    const std::string_view all = _text;
    size_t from = 0;
    for (;;) {
        const size_t lf = all.find('\n', from);
        if (lf == std::string_view::npos) {
            _fileLines.push_back(all.substr(from));
            break;
        }
        _fileLines.push_back(all.substr(from, lf - from));
        from = lf + 1;
    }
    _canRead = !_fileLines.empty();

    while (ReadCSVLine()) {
        const bool allEmpty = std::all_of(_temp.begin(), _temp.end(), [](const std::string& f) { return f.empty(); });
        if (allEmpty) continue;
        _lines.push_back(std::move(_temp));
        _temp = {};
    }
    _data = std::make_shared<CsvGrid>(_lines);
}

std::optional<std::string_view> CsvReader::ReadFileLine(bool skipEmptyLines) {
    while (_index < _fileLines.size()) {
        const std::string_view line = _fileLines[_index++];
        _canRead = _index < _fileLines.size();
        if (skipEmptyLines && line.empty()) continue;
        return line;
    }
    _canRead = false;
    return std::nullopt;
}

bool CsvReader::ReadCSVLine() {
    _temp.clear();
    const auto first = ReadFileLine(true);
    if (!first) return false;
    const size_t firstLine = _index;

    std::string buffer = ReplaceBackslashN(*first);
    bool quoted = false;
    size_t pos = 0;
    size_t start = 0;
    for (;;) {
        while (pos < buffer.size()) {
            const char ch = buffer[pos];
            if (ch == '"') {
                if (!quoted) {
                    quoted = true;
                    start = pos + 1;
                    ++pos;
                    continue;
                }
                if (pos + 1 == buffer.size()) {
                    _temp.push_back(Unquote(std::string_view(buffer).substr(start, pos - start)));
                    return true;
                }
                if (buffer[pos + 1] == '"') {
                    pos += 2;
                    continue;
                }
                _temp.push_back(Unquote(std::string_view(buffer).substr(start, pos - start)));
                quoted = false;
                if (buffer[pos + 1] == ',') {
                    start = pos + 2;
                    pos += 2;
                } else {
                    // Sheets never write this; the start stays inside the quotes, so the text up to
                    // the next comma comes out once more as the next field.
                    ++pos;
                }
                continue;
            }
            if (ch == ',' && !quoted) {
                _temp.emplace_back(buffer, start, pos - start);
                start = pos + 1;
            }
            ++pos;
        }

        // A quote that opens at the very end of a line starts a cell whose text begins with a line
        // break, so the quote is looked at before the field start.
        if (quoted) {
            const auto next = ReadFileLine(false);
            if (!next) {
                platform::Debug::LogWarning("CsvReader: a quoted field opened on line " + std::to_string(firstLine) +
                                            " is never closed; its record is dropped");
                return false;
            }
            buffer.push_back('\n');
            buffer += ReplaceBackslashN(*next);
            continue;  // the text already scanned held no closing quote
        }
        if (start < buffer.size()) _temp.emplace_back(buffer, start);
        return true;
    }
}

}  // namespace Quorvel::Common
