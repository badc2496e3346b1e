#pragma once
// Old figures beside new ones. VH_BENCH_BASELINE names the CSV file that an
// older build of the same benchmark wrote (--benchmark_out=<file>
// --benchmark_out_format=csv); each counter of this run that the file holds
// for the same benchmark gets a "<counter>_ratio" counter beside it, new
// over old, so below 1 is faster than before. Without the file, or without
// the benchmark in it, nothing is added.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vhbench {

// The fields of one CSV line; quoted fields lose their quotes.
inline std::vector<std::string> csvFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// The run's name with its arguments, without what the runner adds
// ("/iterations:600", "/real_time").
inline std::string runName(const std::string& name)
{
    std::string kept;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.rfind("iterations:", 0) != 0 && part != "real_time" && part != "process_time")
            kept += (kept.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return kept;
}

// The counters the baseline file holds for the run, or none.
inline std::map<std::string, double> baselineCounters(const std::string& run)
{
    std::map<std::string, double> counters;
    const char* path = std::getenv("VH_BENCH_BASELINE");
    std::ifstream in(path ? path : "");
    std::vector<std::string> header;
    // The runner's own columns come first; the counters follow the error message.
    std::size_t firstCounter = 0;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields = csvFields(line);
        if (fields.front() == "name") {
            header = std::move(fields);
            for (std::size_t i = 0; i < header.size(); ++i)
                if (header[i] == "error_message")
                    firstCounter = i + 1;
            continue;
        }
        if (firstCounter == 0 || runName(fields.front()) != run)
            continue;
        for (std::size_t i = firstCounter; i < fields.size() && i < header.size(); ++i) {
            char* end = nullptr;
            const double value = std::strtod(fields[i].c_str(), &end);
            if (!fields[i].empty() && end && *end == '\0')
                counters[header[i]] = value;
        }
    }
    return counters;
}

// Adds the ratios to the counters the run has set so far.
inline void addBaselineRatios(benchmark::State& state, const std::string& run)
{
    const std::map<std::string, double> old = baselineCounters(run);
    std::vector<std::pair<std::string, double>> ratios;
    for (const auto& [name, counter] : state.counters) {
        const auto it = old.find(name);
        if (it != old.end() && it->second > 0.0)
            ratios.emplace_back(name + "_ratio", counter.value / it->second);
    }
    for (const auto& [name, value] : ratios)
        state.counters[name] = value;
}

} // namespace vhbench
