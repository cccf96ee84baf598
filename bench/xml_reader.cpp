// Reads the same generated document of several megabytes with this system's
// XML reader and with pugixml, and reports both throughputs in MB/s.
//   build/tests/bench_xml_reader   (use a build without sanitizers for timings)
#include "Common/xml/XML.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

// An asset project of about 8 MB: groups of assets with attributes that need
// escaping, text content, nesting and comments.
const std::string& Document()
{
    static const std::string text = [] {
        std::string document = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<AssetProject Name=\"Bench\">\r\n";
        for (int group = 0; group < 400; ++group) {
            const std::string number = std::to_string(group);
            document += "  <AssetGroup Type=\"Image\" Index=\"" + number + "\">\r\n";
            document += "    <!-- group " + number + " -->\r\n";
            document +=
                "    <Description>Group " + number + " &amp; its &lt;assets&gt; f\xFCr Tarnel</Description>\r\n";
            for (int asset = 0; asset < 200; ++asset) {
                const std::string name = number + "_" + std::to_string(asset);
                document += "    <Asset Name=\"image_" + name + "\" File=\"images\\image_" + name +
                            ".png\" Width=\"64\" Height=\"32\" Flags='0x0F' Note=\"a &quot;b&quot; &amp; c\"/>\r\n";
            }
            document += "  </AssetGroup>\r\n";
        }
        return document + "</AssetProject>\r\n";
    }();
    return text;
}

void Report(benchmark::State& state)
{
    const double megabytes = static_cast<double>(Document().size()) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB"] = megabytes;
}

void ReadWithTarnel(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state) {
        Osk::Strings::XML document;
        if (!document.LoadFromMemory(text.data(), text.size())) {
            state.SkipWithError("document not read");
            break;
        }
        benchmark::DoNotOptimize(document.FirstElement());
    }
    Report(state);
}

void ReadWithPugixml(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size())) {
            state.SkipWithError("document not read");
            break;
        }
        benchmark::DoNotOptimize(document.first_child());
    }
    Report(state);
}

}  // namespace

BENCHMARK(ReadWithTarnel)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(ReadWithPugixml)->Unit(benchmark::kMillisecond)->MinTime(3.0);
