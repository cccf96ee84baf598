// Reads the same generated document of about 4.9 MB (50 501 elements,
// 214 002 attributes) with this system's XML reader, with pugixml and with
// tinyxml2, and writes the tree back to text with each; every pair is timed
// alternately in one loop and prints the ratio of this system's time to the
// other's.
//   build/tests/bench_xml_reader   (use a build without sanitizers for timings)
#include "Common/xml/XML.h"

#include "PairTiming.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <tinyxml2.h>

#include <string>

namespace {

// An asset project: groups of assets with attributes that need escaping,
// text content, nesting and comments. 250 groups of a description and 200
// assets; 54 assets of each group carry a fifth attribute.
const std::string& Document()
{
    static const std::string text = [] {
        std::string document = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<AssetProject Name=\"Bench\" "
                               "Version=\"4\">\r\n";
        for (int group = 0; group < 250; ++group) {
            const std::string number = std::to_string(group);
            document += "  <AssetGroup Type=\"Image\" Index=\"" + number + "\">\r\n";
            document += "    <!-- group " + number + " -->\r\n";
            document +=
                "    <Description>Group " + number + " &amp; its &lt;assets&gt; f\xFCr Tarnel</Description>\r\n";
            for (int asset = 0; asset < 200; ++asset) {
                const std::string name = number + "_" + std::to_string(asset);
                document += "    <Asset Name=\"image_" + name + "\" File=\"images\\image_" + name +
                            ".png\" Width=\"64\" Height='32'";
                if (asset < 54) {
                    document += " Note=\"a &quot;b&quot; &amp; c\"";
                }
                document += "/>\r\n";
            }
            document += "  </AssetGroup>\r\n";
        }
        return document + "</AssetProject>\r\n";
    }();
    return text;
}

bool ReadWithTarnel(const std::string& text)
{
    Osk::Strings::XML document;
    const bool read = document.LoadFromMemory(text.data(), text.size());
    benchmark::DoNotOptimize(document.FirstElement());
    return read;
}

bool ReadWithPugixml(const std::string& text)
{
    pugi::xml_document document;
    const bool read = static_cast<bool>(document.load_buffer(text.data(), text.size()));
    benchmark::DoNotOptimize(document.first_child());
    return read;
}

bool ReadWithTinyxml2(const std::string& text)
{
    tinyxml2::XMLDocument document;
    const bool read = document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
    benchmark::DoNotOptimize(document.FirstChild());
    return read;
}

void Report(benchmark::State& state) { state.counters["MB"] = static_cast<double>(Document().size()) / 1e6; }

void ReadAgainstPugixml(benchmark::State& state)
{
    const std::string& text = Document();
    PairTiming::Run(
        state, [&] { return ReadWithTarnel(text); }, [&] { return ReadWithPugixml(text); });
    Report(state);
}
BENCHMARK(ReadAgainstPugixml)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void ReadAgainstTinyxml2(benchmark::State& state)
{
    const std::string& text = Document();
    PairTiming::Run(
        state, [&] { return ReadWithTarnel(text); }, [&] { return ReadWithTinyxml2(text); });
    Report(state);
}
BENCHMARK(ReadAgainstTinyxml2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

bool WriteWithTarnel(const Osk::Strings::XML& document)
{
    const std::string written = document.ToString(2);
    benchmark::DoNotOptimize(written.data());
    return !written.empty();
}

// pugixml's save into memory, with the indentation this system writes.
struct StringWriter : pugi::xml_writer {
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

void WriteAgainstPugixml(benchmark::State& state)
{
    const std::string& text = Document();
    Osk::Strings::XML tarnel;
    pugi::xml_document pugixml;
    if (!tarnel.LoadFromMemory(text.data(), text.size()) || !pugixml.load_buffer(text.data(), text.size())) {
        state.SkipWithError("document not read");
        return;
    }
    PairTiming::Run(
        state, [&] { return WriteWithTarnel(tarnel); },
        [&] {
            StringWriter writer;
            pugixml.save(writer, "  ");
            benchmark::DoNotOptimize(writer.text.data());
            return !writer.text.empty();
        });
    Report(state);
}
BENCHMARK(WriteAgainstPugixml)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void WriteAgainstTinyxml2(benchmark::State& state)
{
    const std::string& text = Document();
    Osk::Strings::XML tarnel;
    tinyxml2::XMLDocument tinyxml2;
    if (!tarnel.LoadFromMemory(text.data(), text.size()) ||
        tinyxml2.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        state.SkipWithError("document not read");
        return;
    }
    PairTiming::Run(
        state, [&] { return WriteWithTarnel(tarnel); },
        [&] {
            tinyxml2::XMLPrinter printer;
            tinyxml2.Print(&printer);
            benchmark::DoNotOptimize(printer.CStr());
            return printer.CStrSize() > 1;
        });
    Report(state);
}
BENCHMARK(WriteAgainstTinyxml2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
