// Builds version blocks (VS_VERSIONINFO trees) as a version resource holds
// them, for the tests of their readers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct VersionNode {
    std::u16string key;
    bool text = false;
    std::string binary;    // the value of a binary node
    std::u16string value;  // the value of a text node, without its zero
    std::vector<VersionNode> children;
};

// The node's bytes, for a node that starts 4-byte aligned in its block.
inline std::string EncodeVersionNode(const VersionNode& node)
{
    std::string out(6, '\0');
    const auto pad = [&out] {
        while (out.size() % 4 != 0) {
            out += '\0';
        }
    };
    const auto put16 = [&out](size_t at, uint16_t v) {
        out[at] = char(v & 0xFF);
        out[at + 1] = char(v >> 8);
    };
    for (char16_t unit : node.key + u'\0') {
        out += char(unit & 0xFF);
        out += char(unit >> 8);
    }
    pad();
    uint16_t valueLength = 0;
    if (node.text) {
        for (char16_t unit : node.value + u'\0') {
            out += char(unit & 0xFF);
            out += char(unit >> 8);
        }
        valueLength = uint16_t(node.value.size() + 1);
    } else {
        out += node.binary;
        valueLength = uint16_t(node.binary.size());
    }
    for (const VersionNode& child : node.children) {
        pad();
        out += EncodeVersionNode(child);
    }
    put16(0, uint16_t(out.size()));
    put16(2, valueLength);
    put16(4, node.text ? 1 : 0);
    return out;
}

// A version resource: the fixed file info of the four numbers, a translation
// list, and the string tables named "llllcccc" with their values.
struct StringTable {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> values;
};

inline std::string VersionResource(const std::vector<uint16_t>& translations, const std::vector<StringTable>& tables,
                                   uint32_t versionMS = 0x00010002, uint32_t versionLS = 0x00030004)
{
    uint32_t fixed[13] = {0xFEEF04BD, 0x00010000, versionMS, versionLS, versionMS, versionLS};
    VersionNode root{
        u"VS_VERSION_INFO", false, std::string(reinterpret_cast<const char*>(fixed), sizeof fixed), {}, {}};
    VersionNode strings{u"StringFileInfo", true, {}, {}, {}};
    for (const StringTable& table : tables) {
        VersionNode tableNode{table.name, true, {}, {}, {}};
        for (const auto& [key, value] : table.values) {
            tableNode.children.push_back(VersionNode{key, true, {}, value, {}});
        }
        strings.children.push_back(tableNode);
    }
    std::string list;
    for (uint16_t word : translations) {
        list += char(word & 0xFF);
        list += char(word >> 8);
    }
    VersionNode variables{u"VarFileInfo", true, {}, {}, {VersionNode{u"Translation", false, list, {}, {}}}};
    root.children = {strings, variables};
    return EncodeVersionNode(root);
}

}  // namespace testsupport
