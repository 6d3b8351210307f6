// Parsing a sheet of 2,000 rows by 10 columns, beside a plain split of the same text on commas and
// line ends, which is the floor any reader of this text pays.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/common/csv_reader.h"
#include "framework/common/spreadsheet.h"

namespace {

// Times the CSV reader on generated text, alone and with a spreadsheet lookup on top, and compares
// it with a bare split. The regular sheet is built once and shared, while the ragged one is made
// inside its own benchmark, in both cases before timing starts. Every benchmark reports the bytes
// it went through, so runs on texts of different size can be compared by throughput.
std::string MakeSheet(int rows, int columns) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0) text += ',';
            if (c == 0) {
                text += "Key" + std::to_string(r);
            } else if ((r + c) % 17 == 0) {
                // The comma inside the quotes is part of the field for a CSV reader, while the
                // plain split cuts there. The first such cell is in row 8, column 9, where 8 + 9 =
                // 17.
                text += "\"note, with comma " + std::to_string(r) + "\"";  // what a sheet quotes
            } else {
                // Row 2, column 3 gives 62 + 21 = 83 and so the text "83.3".
                text += std::to_string(r * 31 + c * 7) + "." + std::to_string(c);
            }
        }
        text += "\r\n";
    }
    return text;
}

const std::string& Sheet() {
    // Built on the first call and kept for the rest of the program, so the references handed out
    // stay valid.
    static const std::string sheet = MakeSheet(2000, 10);
    return sheet;
}

void BM_CsvReader(benchmark::State& state) {
    const std::string& text = Sheet();
    for (auto _ : state) {
        // The reader is made and destroyed in each iteration, so freeing its memory is part of the
        // measured time.
        Quorvel::Common::CsvReader reader(text);
        benchmark::DoNotOptimize(reader.data().get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CsvReader)->Unit(benchmark::kMicrosecond);

void BM_CsvReaderAndSpreadsheetLookup(benchmark::State& state) {
    const std::string& text = Sheet();
    for (auto _ : state) {
        Quorvel::Common::CsvReader reader(text);
        Quorvel::Common::Google::Spreadsheet sheet(reader);
        // Key1999 belongs to the last of the 2,000 rows, so a search from the top would have to
        // pass all the others.
        benchmark::DoNotOptimize(sheet(1, "Key1999"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CsvReaderAndSpreadsheetLookup)->Unit(benchmark::kMicrosecond);

// 4,000 one-field records and one of 8,000 fields (16 KB): as a full grid this was 32 million cells.
void BM_CsvReaderRaggedSheet(benchmark::State& state) {
    std::string text;
    for (int r = 0; r < 4000; ++r) text += "k\n";
    // The last record has no line end, so the reader also has to close a record at the end of the
    // text.
    text += std::string(8000, ',') + "end";
    for (auto _ : state) {
        Quorvel::Common::CsvReader reader(text);
        benchmark::DoNotOptimize(reader.data().get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CsvReaderRaggedSheet)->Unit(benchmark::kMicrosecond);

// Baseline: no quotes, no grid, just cut the text into owned strings.
void BM_PlainSplit(benchmark::State& state) {
    const std::string& text = Sheet();
    for (auto _ : state) {
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ',') {
                fields.emplace_back(text, start, i - start);
                start = i + 1;
            } else if (text[i] == '\n') {
                // Drops the carriage return of a "\r\n" ending. The test i > start keeps it from
                // looking back past the start of the field, which also covers an empty field at
                // position 0.
                const size_t end = i > start && text[i - 1] == '\r' ? i - 1 : i;
                fields.emplace_back(text, start, end - start);
                rows.push_back(std::move(fields));
                // A moved-from vector has no promised contents, so it is cleared before it
                // collects the next row.
                fields.clear();
                start = i + 1;
            }
        }
        // Takes a last record without a line end. The shared sheet ends in "\r\n", so start equals
        // the size there and this is passed over.
        if (start < text.size()) {
            fields.emplace_back(text, start);
            rows.push_back(std::move(fields));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainSplit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
