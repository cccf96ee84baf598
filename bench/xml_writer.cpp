// Writes the same document of about 5 MB as indented text with this system's
// XML writer and with pugixml's save, and reports both throughputs in MB/s.
//   build/tests/bench_xml_writer   (use a build without sanitizers for timings)
#include "Common/xml/XML.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

// An asset project four levels deep: sections of groups of assets, with
// attributes, escaped text content and comments.
const std::string& Source()
{
    static const std::string text = [] {
        std::string document = "<AssetProject Name=\"Bench\" Version=\"3\">\r\n";
        for (int section = 0; section < 50; ++section) {
            const std::string number = std::to_string(section);
            document += "<Section Name=\"section_" + number + "\" Kind=\"Image\" Index=\"" + number + "\">\r\n";
            for (int group = 0; group < 10; ++group) {
                const std::string groupName = number + "_" + std::to_string(group);
                document += "<AssetGroup Type=\"Image\" Name=\"group_" + groupName + "\">\r\n";
                document += "<!-- group " + groupName + " -->\r\n";
                for (int asset = 0; asset < 100; ++asset) {
                    const std::string name = groupName + "_" + std::to_string(asset);
                    document += "<Asset Name=\"image_" + name + "\" File=\"images\\image_" + name +
                                ".png\" Width=\"64\" Height=\"32\">a &amp; b f\xFCr " + name + "</Asset>\r\n";
                }
                document += "</AssetGroup>\r\n";
            }
            document += "</Section>\r\n";
        }
        return document + "</AssetProject>\r\n";
    }();
    return text;
}

void Report(benchmark::State& state, size_t bytes)
{
    const double megabytes = static_cast<double>(bytes) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB"] = megabytes;
}

void WriteWithTarnel(benchmark::State& state)
{
    Osk::Strings::XML document;
    if (!document.LoadFromMemory(Source().data(), Source().size())) {
        state.SkipWithError("document not read");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = document.ToString(2);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, bytes);
}

// Collects pugixml's output in one string, as the system's writer returns it.
class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

void WriteWithPugixml(benchmark::State& state)
{
    pugi::xml_document document;
    if (!document.load_buffer(Source().data(), Source().size(), pugi::parse_default | pugi::parse_comments,
                              pugi::encoding_latin1)) {
        state.SkipWithError("document not read");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        StringWriter writer;
        document.save(writer, "  ", pugi::format_indent, pugi::encoding_latin1);
        bytes = writer.text.size();
        benchmark::DoNotOptimize(writer.text.data());
    }
    Report(state, bytes);
}

}  // namespace

BENCHMARK(WriteWithTarnel)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WriteWithPugixml)->Unit(benchmark::kMillisecond)->MinTime(2.0);
